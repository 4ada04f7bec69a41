// The day check of a game that stays open: a level that starts after midnight, or an app that
// comes back, rolls the day over as a new start would.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "daily/DailySignin.h"
#include "daily/NewcomerMissions.h"
#include "engine/AppEvents.h"
#include "tests/support/DailyLaunch.h"

namespace {

std::string stamp(engine::Engine& e) { return e.prefs().getString("ktGame_VELKO_BaiscSettingData"); }

}  // namespace

TEST(DayWatch, ALevelStartAndAResumeAfterMidnightRollTheDayOver) {
  struct Case {
    const char* what;
    std::function<void(DailyLaunch&)> after;
  };
  const Case cases[] = {
      {"a level restart", [](DailyLaunch& s) { s.eng().loadScene("game"); }},
      {"back from the background",
       [](DailyLaunch& s) {
         s.eng().appEvents().send(engine::AppEvent::Pause);
         s.frames(2);
         s.eng().appEvents().send(engine::AppEvent::Resume);
       }},
      {"the focus back",
       [](DailyLaunch& s) {
         s.eng().appEvents().send(engine::AppEvent::Blur);
         s.frames(2);
         s.eng().appEvents().send(engine::AppEvent::Focus);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DailyLaunch s("2026-03-01 23:59:50");
    dailySignin::signToday(s.eng());
    s.frames(2);
    ASSERT_EQ(stamp(s.eng()), R"({"setting_Time":"2026-03-01"})");
    s.eng().clock().advance(std::chrono::seconds(20));  // 00:00:10 the next day
    s.frames(2);
    EXPECT_EQ(newcomerMissions::day(s.eng()), 0) << "nothing checks the day mid-level";
    c.after(s);
    s.frames(4);
    EXPECT_EQ(stamp(s.eng()), R"({"setting_Time":"2026-03-02"})");
    EXPECT_EQ(newcomerMissions::day(s.eng()), 1);
    EXPECT_EQ(s.data().record().signin.signedToday, 0) << "today's sign-in is open";
    // The same day again rolls nothing more.
    c.after(s);
    s.frames(4);
    EXPECT_EQ(newcomerMissions::day(s.eng()), 1);
  }
}
