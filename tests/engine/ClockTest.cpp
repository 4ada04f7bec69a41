/*
 * Checks the conversion between instants and local date text, the counting of calendar days, and
 * the ways a Clock object can get its time. The conversions depend on the process time zone, so
 * the fixture sets one before each test and restores the old one afterwards. The clock objects are
 * tested running on system time, fixed at an instant, and following a supplied count of seconds.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using engine::Clock;
using namespace std::chrono_literals;

namespace {

// POSIX zone rules, so the tests need no tz database.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// POSIX offsets are added to local time to reach UTC, so the sign looks reversed: EST5 is five
// hours behind UTC, while IST-5:30 and JST-9 are ahead of it.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kKolkata = "IST-5:30";
constexpr const char* kTokyo = "JST-9";
// DST begins at midnight: the first Sunday of September starts at 01:00.
constexpr const char* kSantiago = "<-04>4<-03>,M9.1.6/24,M4.1.6/24";

Clock::Seconds at(int64_t s) { return Clock::Seconds{std::chrono::seconds{s}}; }

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because a later setenv may invalidate the pointer from getenv. The
    // optional keeps an unset TZ apart from an empty one, so TearDown can restore either.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    zone(kBerlin);
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void zone(const char* tz) {
    setenv("TZ", tz, 1);
    // setenv alone changes only the environment; tzset makes the C library read the new rule
    // before the next conversion.
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

}  // namespace

TEST_F(ClockTest, FormatsInstantsInLocalTime) {
  struct Case {
    const char* tz;
    int64_t unixSeconds;
    const char* dateTime;
  };
  // 1700000000 is 22:13:20 UTC on 14 November, which gives 23:13:20 in Berlin. The case of -1
  // covers instants before 1970 and must still parse, although mktime also returns -1 for failure.
  const Case cases[] = {
      {kBerlin, 1700000000, "2023-11-14 23:13:20"},   // winter, +1
      {kBerlin, 1720000000, "2024-07-03 11:46:40"},   // summer, +2
      {kNewYork, 1700000000, "2023-11-14 17:13:20"},  // -5
      {kKolkata, 1700000000, "2023-11-15 03:43:20"},  // +5:30, already the next day
      {kTokyo, 1700000000, "2023-11-15 07:13:20"},
      {kBerlin, -1, "1970-01-01 00:59:59"},
  };
  for (const Case& c : cases) {
    zone(c.tz);
    EXPECT_EQ(Clock::dateTime(at(c.unixSeconds)), c.dateTime) << c.tz;
    EXPECT_EQ(Clock::shortDate(at(c.unixSeconds)), std::string(c.dateTime).substr(0, 10));
    EXPECT_EQ(Clock::localDateFromUnixSeconds(c.unixSeconds),
              std::string(c.dateTime).substr(0, 10));
    EXPECT_EQ(Clock::parseDateTime(c.dateTime), at(c.unixSeconds)) << c.tz;
  }
  // Sub-second parts of a system_clock instant are dropped, never rounded up.
  EXPECT_EQ(Clock::dateTime(Clock::time_point{1700000000s + 999ms}), "2023-11-14 23:13:20");
}

// Every second-exact instant across a year with two DST changes comes back from its text;
// only the repeated autumn hour cannot tell its two passes apart and takes the first.
TEST_F(ClockTest, DateTimeRoundTripsThroughAYearWithDst) {
  // The step is 8233 seconds, so the samples fall on changing minutes and seconds. One lands at
  // 02:35:17 on 27 October in the second pass of the repeated hour; its text parses to the first
  // pass, 3600 seconds earlier, and takes the branch below.
  for (int64_t t = 1704067200; t < 1735689600; t += 2 * 3600 + 17 * 60 + 13) {
    const std::string text = Clock::dateTime(at(t));
    const auto back = Clock::parseDateTime(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(Clock::dateTime(*back), text);
    if (*back != at(t)) {
      EXPECT_EQ(at(t) - *back, 1h) << text;
    }
  }
}

TEST_F(ClockTest, DstChangeDays) {
  // Spring: 02:00-02:59 does not exist.
  EXPECT_EQ(Clock::parseDateTime("2024-03-31 02:30:00"), std::nullopt);
  const auto before = Clock::parseDateTime("2024-03-31 01:59:59");
  ASSERT_TRUE(before);
  EXPECT_EQ(*before, at(1711846799));
  EXPECT_EQ(Clock::dateTime(*before + 1s), "2024-03-31 03:00:00");
  // The day is 23 hours long.
  EXPECT_EQ(*Clock::parseShortDate("2024-04-01") - *Clock::parseShortDate("2024-03-31"), 23h);
  // Only 24 + 23 = 47 hours separate these midnights, so dividing elapsed time by 24 hours would
  // give 1 instead of 2.
  EXPECT_EQ(Clock::daysBetween("2024-03-30", "2024-04-01"), 2);

  // Autumn: 02:30 happens twice; the text means the first time (still summer time).
  EXPECT_EQ(Clock::parseDateTime("2024-10-27 02:30:00"), at(1729989000));
  EXPECT_EQ(*Clock::parseShortDate("2024-10-28") - *Clock::parseShortDate("2024-10-27"), 25h);

  // Where midnight is skipped the day begins at 01:00.
  zone(kSantiago);
  const auto start = Clock::parseShortDate("2024-09-08");
  ASSERT_TRUE(start);
  EXPECT_EQ(*start, at(1725768000));
  EXPECT_EQ(Clock::dateTime(*start), "2024-09-08 01:00:00");
  // The second before is 23:59:59 on the 7th, so no instant is left between the two dates.
  EXPECT_EQ(Clock::shortDate(*start - 1s), "2024-09-07");
}

TEST_F(ClockTest, ParsersAreStrict) {
  // The entry with hour "1" has a trailing space that brings it to the full 19 characters, so a
  // length check alone would let it through. "+024" likewise needs a digit check, since common
  // number parsers accept a sign.
  const char* badDateTimes[] = {
      "",
      "2024-01-01",
      "2024-01-01 00:00",
      "2024-01-01T00:00:00",
      " 2024-01-01 00:00:00",
      "2024-01-01 00:00:00 ",
      "2024-01-01 24:00:00",
      "2024-01-01 23:60:00",
      "2024-01-01 23:59:60",
      "2024-01-01 1:00:00 ",
      "2024-02-30 00:00:00",
      "2024-13-01 00:00:00",
      "0000-01-01 00:00:00",
      "2024-01-01 00:00:0x",
      "2024/01/01 00:00:00",
      "+024-01-01 00:00:00",
  };
  for (const char* text : badDateTimes)
    EXPECT_EQ(Clock::parseDateTime(text), std::nullopt) << '"' << text << '"';

  const char* badDates[] = {"", "2024-1-01", "2024-01-1", "2024-00-10", "2024-04-31",
                            "2023-02-29", "20240101", "2024-01-01 ", "２０２４-01-01", "abcd-ef-gh"};
  for (const char* text : badDates) {
    EXPECT_EQ(Clock::parseShortDate(text), std::nullopt) << '"' << text << '"';
    // A bad date must come back as nullopt here too, not as a count of days.
    EXPECT_EQ(Clock::daysBetween(text, "2024-01-01"), std::nullopt) << '"' << text << '"';
  }
  ASSERT_TRUE(Clock::parseShortDate("2024-02-29"));
  EXPECT_EQ(Clock::dateTime(*Clock::parseShortDate("2024-02-29")), "2024-02-29 00:00:00");
}

TEST_F(ClockTest, ZeroDateTimeParsesBack) {
  for (const char* tz : {kBerlin, kNewYork, kKolkata}) {
    zone(tz);
    const auto zero = Clock::parseDateTime(Clock::zeroDateTime());
    ASSERT_TRUE(zero) << tz;
    EXPECT_EQ(Clock::dateTime(*zero), Clock::zeroDateTime()) << tz;
  }
}

TEST_F(ClockTest, DaysBetweenCountsCalendarDays) {
  struct Case {
    const char *a, *b;
    int days;
  };
  // The sign follows second minus first. From 2000 to 2024 there are 24 * 365 = 8760 days plus 6
  // leap days, 8766; from the last day of 1999 to 1 March it is 1 + 31 + 29 = 61.
  const Case cases[] = {
      {"2024-01-01", "2024-01-01", 0},  {"2024-02-28", "2024-03-01", 2},
      {"2023-02-28", "2023-03-01", 1},  {"2024-01-01", "2023-12-31", -1},
      {"2000-01-01", "2024-01-01", 8766}, {"1999-12-31", "2000-03-01", 61},
  };
  for (const Case& c : cases) EXPECT_EQ(Clock::daysBetween(c.a, c.b), c.days) << c.a << " " << c.b;
}

TEST_F(ClockTest, FixedClockStepsOnlyWhenAdvanced) {
  Clock clock;
  const auto evening = Clock::time_point{*Clock::parseDateTime("2024-05-10 23:59:30")};
  clock.setFixed(evening);
  EXPECT_TRUE(clock.fixed());
  EXPECT_EQ(clock.now(), evening);
  EXPECT_EQ(clock.now(), evening);
  EXPECT_EQ(clock.today(), "2024-05-10");
  // Reaches 23:59:59.999, still the same day. The fraction must be kept, or the next millisecond
  // would not reach midnight.
  clock.advance(29s + 999ms);
  EXPECT_EQ(clock.today(), "2024-05-10");
  clock.advance(1ms);
  EXPECT_EQ(clock.today(), "2024-05-11");
  EXPECT_EQ(Clock::dateTime(clock.now()), "2024-05-11 00:00:00");

  Clock running;
  EXPECT_FALSE(running.fixed());
  const auto wall = std::chrono::system_clock::now();
  EXPECT_LE(std::chrono::abs(running.now() - wall), 5s);
}

TEST_F(ClockTest, AStartedClockFollowsItsSourceOfSeconds) {
  Clock c;
  double elapsed = 0;
  c.startAt(Clock::time_point(*Clock::parseDateTime("2025-03-30 01:59:59")), [&] { return elapsed; });
  EXPECT_EQ(Clock::dateTime(c.now()), "2025-03-30 01:59:59");
  elapsed = 1.5;  // across the spring-forward hour
  EXPECT_EQ(Clock::dateTime(c.now()), "2025-03-30 03:00:00");
  // A full 24 hours from the start, but the first day has only 23, so local time is 02:59:59 on
  // the 31st.
  elapsed = 86400;
  EXPECT_EQ(c.today(), "2025-03-31");
  // Advancing fixes it where it stands.
  c.advance(1s);
  // Setting the source back has no effect, because the fixed clock no longer reads it.
  elapsed = 0;
  EXPECT_EQ(Clock::dateTime(c.now()), "2025-03-31 03:00:00");  // 02:59:59 and the second added
}
