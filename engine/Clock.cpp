/*
 * Tells the time from the system, a frozen instant or a start plus elapsed seconds, and converts
 * between instants and local date texts. Parsing goes from text to checked Fields and then through
 * resolveLocal to an instant; formatting goes back through localFields. Both directions use the C
 * library's time zone rules, while daysBetween works on calendar dates alone. The fixed_ and
 * elapsed_ members together decide which of the three sources now() reads.
 */
#include "engine/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

using Seconds = Clock::Seconds;

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool operator==(const Fields&) const = default;
};

// Takes digits only, so signs and blanks fail. There is no bounds check: the caller must have made
// sure that pos + n lies within s, as parseFields does by its length test first.
bool readNumber(std::string_view s, size_t pos, size_t n, int& out) {
  out = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

bool validDate(const Fields& f) {
  if (f.year < 1 || f.month < 1 || f.month > 12 || f.day < 1) return false;
  using namespace std::chrono;
  // The day is checked against its month and leap years: 2024-02-29 passes, 2023-02-29 does not.
  return year_month_day{year{f.year} / month{static_cast<unsigned>(f.month)} /
                        day{static_cast<unsigned>(f.day)}}
      .ok();
}

// "yyyy-MM-dd" or, with time, "yyyy-MM-dd HH:mm:ss"; nothing more, nothing less.
std::optional<Fields> parseFields(std::string_view s, bool withTime) {
  if (s.size() != (withTime ? 19u : 10u)) return std::nullopt;
  Fields f;
  if (!readNumber(s, 0, 4, f.year) || s[4] != '-' || !readNumber(s, 5, 2, f.month) ||
      s[7] != '-' || !readNumber(s, 8, 2, f.day) || !validDate(f))
    return std::nullopt;
  if (withTime) {
    if (s[10] != ' ' || !readNumber(s, 11, 2, f.hour) || s[13] != ':' ||
        !readNumber(s, 14, 2, f.minute) || s[16] != ':' || !readNumber(s, 17, 2, f.second) ||
        f.hour > 23 || f.minute > 59 || f.second > 59)
      return std::nullopt;
  }
  return f;
}

std::optional<Fields> localFields(Seconds t) {
  // localtime_r need not read TZ itself, so tzset comes first to pick up the current zone.
  tzset();
  const auto tt = static_cast<std::time_t>(t.time_since_epoch().count());
  std::tm tm{};
  if (!localtime_r(&tt, &tm)) return std::nullopt;
  return Fields{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::tm toTm(const Fields& f, int isDst) {
  std::tm tm{};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = f.month - 1;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  tm.tm_isdst = isDst;
  return tm;
}

// The instant whose local fields are exactly f. mktime alone would quietly shift a time that
// a DST change skips, and picks either side of a repeated hour, so every reading is checked
// and the earliest match wins.
std::optional<Seconds> resolveLocal(const Fields& f) {
  tzset();
  std::optional<Seconds> best;
  for (int isDst : {-1, 0, 1}) {
    // Built anew in each round because mktime rewrites the fields it is given.
    std::tm tm = toTm(f, isDst);
    const std::time_t t = std::mktime(&tm);
    const Seconds candidate{std::chrono::seconds{t}};
    // When clocks go back and 01:30 comes twice, both instants read back as 01:30 and the earlier
    // is kept. When 02:30 is skipped, the candidates read back as another time and nothing
    // matches. The same comparison screens the -1 that mktime returns on failure.
    if (localFields(candidate) == f && (!best || candidate < *best)) best = candidate;
  }
  return best;
}

std::string format(Seconds t, bool withTime) {
  const auto f = localFields(t);
  // An instant without local fields gives an empty text.
  if (!f) return {};
  char buf[48];
  if (withTime)
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f->year, f->month, f->day,
                  f->hour, f->minute, f->second);
  else
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", f->year, f->month, f->day);
  return buf;
}

// The held range: about a hundred days inside either end of a nanosecond time_point, whole
// UTC days so the local texts are the same on every run.
constexpr Seconds kFirstHeld{std::chrono::sys_days{std::chrono::year{1678} / 1 / 1}};
// One second is taken off because holds() includes both ends: the last held second is 2261-12-31
// 23:59:59 UTC.
constexpr Seconds kLastHeld{std::chrono::sys_days{std::chrono::year{2262} / 1 / 1} - std::chrono::seconds{1}};

}  // namespace

bool Clock::holds(Seconds t) { return t >= kFirstHeld && t <= kLastHeld; }

std::string Clock::heldRange() { return dateTime(kFirstHeld) + " to " + dateTime(kLastHeld); }

std::optional<Clock::time_point> Clock::parseInstant(std::string_view text) {
  const auto t = parseDateTime(text);
  // The range is tested before the conversion, since a date such as year 1 would overflow a
  // nanosecond time_point.
  if (!t || !holds(*t)) return std::nullopt;
  return time_point(*t);
}

Clock::time_point Clock::now() const {
  // The source is asked on each call, so the clock moves with it: a start of 10:00:00 and 90.5
  // elapsed seconds give 10:01:30.5.
  if (fixed_ && elapsed_)
    return *fixed_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(elapsed_()));
  return fixed_ ? *fixed_ : std::chrono::system_clock::now();
}

void Clock::setFixed(time_point t) {
  fixed_ = t;
  // Without this, now() would go on adding elapsed seconds to the frozen instant.
  elapsed_ = nullptr;
}

void Clock::startAt(time_point start, std::function<double()> elapsedSeconds) {
  fixed_ = start;
  elapsed_ = std::move(elapsedSeconds);
}

void Clock::advance(std::chrono::system_clock::duration d) {
  // A clock running from either source is frozen at its present reading first; from then on it no
  // longer runs by itself.
  if (!fixed_ || elapsed_) setFixed(now());
  *fixed_ += d;
}

std::string Clock::shortDate(Seconds t) { return format(t, false); }
std::string Clock::shortDate(time_point t) {
  // Rounds down, not towards zero: half a second before 1970 UTC belongs to 23:59:59 of the day
  // before, not to 00:00:00.
  return format(std::chrono::floor<std::chrono::seconds>(t), false);
}
std::string Clock::dateTime(Seconds t) { return format(t, true); }
std::string Clock::dateTime(time_point t) {
  return format(std::chrono::floor<std::chrono::seconds>(t), true);
}

std::optional<Clock::Seconds> Clock::parseDateTime(std::string_view text) {
  const auto f = parseFields(text, true);
  if (!f) return std::nullopt;
  return resolveLocal(*f);
}

std::optional<Clock::Seconds> Clock::parseShortDate(std::string_view text) {
  const auto f = parseFields(text, false);
  if (!f) return std::nullopt;
  if (auto midnight = resolveLocal(*f)) return midnight;
  // Where a DST change skips midnight the day begins later; mktime moves the skipped time
  // forward to that moment.
  std::tm tm = toTm(*f, -1);
  const Seconds start{std::chrono::seconds{std::mktime(&tm)}};
  const auto got = localFields(start);
  // A day that starts at 01:00 passes. A result that landed on the previous day, such as 23:00, is
  // refused.
  if (got && got->year == f->year && got->month == f->month && got->day == f->day &&
      got->hour < 12)
    return start;
  return std::nullopt;
}

std::string Clock::zeroDateTime() { return "0001-01-01 00:00:00"; }

std::string Clock::localDateFromUnixSeconds(int64_t seconds) {
  return shortDate(Seconds{std::chrono::seconds{seconds}});
}

std::optional<int> Clock::daysBetween(std::string_view a, std::string_view b) {
  const auto fa = parseFields(a, false);
  const auto fb = parseFields(b, false);
  if (!fa || !fb) return std::nullopt;
  using namespace std::chrono;
  auto days = [](const Fields& f) {
    return sys_days{year{f.year} / month{static_cast<unsigned>(f.month)} /
                    day{static_cast<unsigned>(f.day)}};
  };
  // Counting calendar days keeps 23 and 25 hour days from changing the result: 2024-02-28 to
  // 2024-03-01 gives 2.
  return static_cast<int>((days(*fb) - days(*fa)).count());
}

}  // namespace engine
