/*
 * Formats times as minutes and seconds and schedules the frame in which such a label next changes.
 */
#include "work/WorkTimeText.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/draw/Activity.h"

std::string workTimeText(double seconds) {
  const long long whole = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(std::floor(seconds)) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
  return text;
}

void wakeAtNextSecond(engine::Engine& engine, double seconds, bool countingDown) {
  if (!std::isfinite(seconds)) return;
  // At 12.3 seconds the next change is 0.3 away counting down and 0.7 counting up; on a whole
  // second it is a full second away.
  double left = countingDown ? seconds - std::floor(seconds) : std::ceil(seconds) - seconds;
  if (left <= 1e-6) left = 1;
  // A hair past the change, so the frame that comes sees the new second.
  engine::FrameRequests::of(engine).atRealTime(engine.time().unscaledTime + left + 1e-3);
}
