#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Local wall-clock time and its two text forms, "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss".
// Texts are in the process's local time zone (TZ). Dates are handled in whole seconds as
// sys_seconds, which also reaches the zero date-time of year 1 that a nanosecond
// system_clock::time_point cannot hold.
class Clock {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Seconds = std::chrono::sys_seconds;

  virtual ~Clock() = default;

  // The system clock; the fixed instant once setFixed() was called; or, once startAt() was
  // called, the start plus the seconds its source tells (an engine's real time, so a headless
  // run advances with its frame time and a window with real time).
  virtual time_point now() const;
  // Freezes the clock at t; tests then step it with advance().
  void setFixed(time_point t);
  // Moves a fixed clock on (a running clock is fixed at now() + d first).
  void advance(std::chrono::system_clock::duration d);
  bool fixed() const { return fixed_.has_value(); }
  void startAt(time_point start, std::function<double()> elapsedSeconds);

  std::string today() const { return shortDate(now()); }

  static std::string shortDate(Seconds t);
  static std::string shortDate(time_point t);
  static std::string dateTime(Seconds t);
  static std::string dateTime(time_point t);

  // Strict parsers: exactly the text forms above, real calendar dates, fields in range, and a
  // local time that exists (a time skipped by a DST change is rejected; a repeated one gives
  // the earlier instant). A short date gives the first second of that local day.
  static std::optional<Seconds> parseShortDate(std::string_view text);
  static std::optional<Seconds> parseDateTime(std::string_view text);

  // The instants the clock's time_point holds with room for a long run: it keeps nanoseconds
  // (1677 to 2262), and a date near either end would wrap as the run goes on. Dates outside
  // are refused as a start and read as unknown where stored.
  static bool holds(Seconds t);
  // "yyyy-MM-dd HH:mm:ss to yyyy-MM-dd HH:mm:ss", the held range in local time, for messages.
  static std::string heldRange();
  // A local date-time as an instant of the clock; nullopt when it is no date-time or outside
  // the held range.
  static std::optional<time_point> parseInstant(std::string_view text);

  // "0001-01-01 00:00:00": the date-time that stands for "never".
  static std::string zeroDateTime();

  // The local date of an instant given as seconds since 1970-01-01 UTC.
  static std::string localDateFromUnixSeconds(int64_t seconds);

  // Calendar days from a to b (negative when b is earlier); nullopt when either is not a date.
  static std::optional<int> daysBetween(std::string_view a, std::string_view b);

 private:
  std::optional<time_point> fixed_;
  std::function<double()> elapsed_;
};

}  // namespace engine
