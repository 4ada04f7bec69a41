#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The server's "now" for the player's day (the settings answer's time, the daily payout limits):
// the real time, an instant it stays at, or the real time moved by an offset. It lives in the
// store, so every server on one database tells the same time; an operator sets it to run a
// player's days faster than the calendar.
struct ServerClock {
  enum class Mode { Real, Fixed, Offset };

  Mode mode = Mode::Real;
  int64_t valueMs = 0;  // Fixed: the instant; Offset: what is added to the real time

  // Milliseconds since 1970 UTC, kept within the dates a client can write (years 1970 to 9999).
  int64_t nowMs(int64_t realMs) const;

  static std::string_view modeName(Mode mode);
  static std::optional<Mode> modeNamed(std::string_view name);
};

// The last millisecond of year 9999 UTC.
inline constexpr int64_t kLastClockMs = 253402300799999;
// The largest offset the operator may set: about a hundred years either way.
inline constexpr int64_t kMaxClockOffsetSeconds = 100LL * 366 * 24 * 3600;
