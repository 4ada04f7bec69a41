/*
 * Derives the server's time from the real time and the mode, and maps modes to names and back.
 */
#include "server/ServerClock.h"

#include <algorithm>

int64_t ServerClock::nowMs(int64_t realMs) const {
  int64_t ms = realMs;
  if (mode == Mode::Fixed) ms = valueMs;
  if (mode == Mode::Offset) ms = realMs + valueMs;
  // With an offset of -10, a real time of 4 gives -6, which is raised to 0.
  return std::clamp<int64_t>(ms, 0, kLastClockMs);
}

std::string_view ServerClock::modeName(Mode mode) {
  switch (mode) {
    case Mode::Fixed: return "fixed";
    case Mode::Offset: return "offset";
    case Mode::Real: break;
  }
  return "real";
}

std::optional<ServerClock::Mode> ServerClock::modeNamed(std::string_view name) {
  for (Mode m : {Mode::Real, Mode::Fixed, Mode::Offset})
    if (modeName(m) == name) return m;
  return std::nullopt;
}
