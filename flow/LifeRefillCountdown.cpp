/*
 * Drives the lives refill from a label. The refill time is put together in seconds from the
 * progress keeper's hours, minutes and seconds when the component starts; each update passes it to
 * the shared progress, counts the refill up to now, and then writes the remaining time if lives
 * are below the cap.
 */
#include "flow/LifeRefillCountdown.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "core/Texts.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/draw/Activity.h"
#include "engine/ui/Text.h"
#include "flow/PlayerProgress.h"

std::string LifeRefillCountdown::countdownText(const Texts& texts, float seconds, bool withHours) {
  const long total = std::lround(std::floor(std::max(0.f, seconds)));
  // Without hours the minutes run past 59: 3725 seconds read 62:05, and with hours 01:02:05.
  const long h = total / 3600, m = withHours ? total / 60 % 60 : total / 60, s = total % 60;
  const std::string time = withHours ? fmt::format("{:02}:{:02}:{:02}", h, m, s) : fmt::format("{:02}:{:02}", m, s);
  return texts.format("({}后增加一点)", time);
}

void LifeRefillCountdown::start() {
  text = getComponent<engine::Text>();
  if (const PlayerProgress* progress = PlayerProgress::of(engine()).current)
    TotalTimeForRestLife = progress->TotalTimeForRestLifeHours * 3600 + progress->TotalTimeForRestLifeMin * 60 +
                           progress->TotalTimeForRestLifeSec;
}

void LifeRefillCountdown::update() {
  PlayerProgress::Shared& progress = PlayerProgress::of(engine());
  const auto now = engine().clock().now();
  progress.refillSeconds = TotalTimeForRestLife;
  // Comes before the label check, so the refill is counted even where no text was found.
  progress.countRefill(std::chrono::floor<std::chrono::seconds>(now));
  if (!text) return;
  if (progress.Lifes < progress.CapOfLife) {
    text->setEnabled(true);
    const PlayerProgress* owner = progress.current;
    progress.timeForReps = countdownText(Texts::of(engine()), progress.RestLifeTimer, owner && owner->TotalTimeForRestLifeHours > 0);
    text->text = progress.timeForReps;
    // The next change of the label is at the clock's next whole second.
    const double intoSecond = std::chrono::duration<double>(now - std::chrono::floor<std::chrono::seconds>(now)).count();
    // At 0.25 into a second this asks for a frame 0.751 seconds ahead; the extra millisecond puts
    // it just past the change.
    engine::FrameRequests::of(engine()).atRealTime(engine().time().unscaledTime + (1.0 - intoSecond) + 0.001);
  } else {
    text->text = "   ";
  }
}
