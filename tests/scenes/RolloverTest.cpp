#include <gtest/gtest.h>

#include "daily/LuckyWheel.h"
#include "daily/NewcomerMissions.h"
#include "economy/DailyAllowance.h"
#include "economy/DayStamp.h"
#include "economy/MissionActivity.h"
#include "economy/PaidTiers.h"
#include "scenes/RecordStores.h"
#include "tests/support/StoreLaunch.h"
#include "wallet/CheckInStore.h"
#include "work/WorkStore.h"

namespace {

class Rollover : public StoreLaunch {
 protected:
  void SetUp() override {
    StoreLaunch::SetUp();
    load();
  }
  static std::string stampKey() { return "ktGame_VELKO_BaiscSettingData"; }
  bool newDay(const std::string& date, DaySource source = DaySource::Device) {
    return startsNewDay(eng(), date, source);
  }
  // A stored user record with the given sign-in and wheel fields, loaded.
  void loadUser(const std::string& fields) {
    prefs->setString("ktGame_VELKO_UserData", "{" + fields + "}");
    load();
  }
};

TEST_F(Rollover, DayStampDecidesWhetherADayBegins) {
  EXPECT_FALSE(newDay("2024-03-05")) << "no stamp yet";
  DayStamp::writeFirstStamp(eng(), "2024-03-04");
  DayStamp::writeFirstStamp(eng(), "2024-01-01");  // a stamp is written once
  EXPECT_EQ(stored(stampKey()), R"({"setting_Time":"2024-03-04"})");

  EXPECT_TRUE(newDay("2024-03-05"));
  EXPECT_EQ(stored(stampKey()), R"({"setting_Time":"2024-03-05"})");
  EXPECT_FALSE(newDay("2024-03-05")) << "the same date rolls over once";
  EXPECT_EQ(newcomerMissions::day(*engine), 1);

  EXPECT_FALSE(newDay("2024-03-01")) << "an earlier date is no new day";
  EXPECT_EQ(stored(stampKey()), R"({"setting_Time":"2024-03-05"})");
  EXPECT_EQ(newcomerMissions::day(*engine), 1);
}

// A date that goes back and forth (or runs ahead of the device) over one real day, checked as a
// device's date (no server answer): only one rollover may run. TheServersDateIsTheDay has the
// server's dates.
TEST_F(Rollover, AWanderingServerDateRollsOverOnceADay) {
  DayStamp::writeFirstStamp(eng(), "2024-03-04");
  struct Launch {
    const char* server;
    bool newDay;
    const char* stamp;
    bool warned;
  };
  const Launch launches[] = {
      {"2024-03-05", true, "2024-03-05", false},   // the device's day: rolls over
      {"2024-03-04", false, "2024-03-05", true},   // back a day: ignored
      {"2024-03-05", false, "2024-03-05", false},  // the same day again
      {"2024-03-09", false, "2024-03-05", true},   // days ahead of the device: ignored
      {"2024-03-03", false, "2024-03-05", true},
      {"2024-03-06", true, "2024-03-06", false},   // a day ahead is believed (time zones)
  };
  for (const Launch& l : launches) {
    SCOPED_TRACE(l.server);
    restart();
    LogCapture log;
    EXPECT_EQ(newDay(l.server), l.newDay);
    EXPECT_EQ(stored(stampKey()), std::string(R"({"setting_Time":")") + l.stamp + R"("})");
    EXPECT_EQ(log.text().find("ignored") != std::string::npos, l.warned) << log.text();
  }
  restart();
  EXPECT_EQ(newcomerMissions::day(*engine), 2) << "two forward steps, two rollovers";

  // The device catching up makes the far date good.
  setDate("2024-03-08 09:00:00");
  restart();
  EXPECT_TRUE(newDay("2024-03-09"));
  EXPECT_EQ(newcomerMissions::day(*engine), 3);
}

TEST_F(Rollover, UnusualStampsFollowTheirOwnRules) {
  struct Case {
    const char* stamp;
    bool answer;
    int rollovers;
    const char* after;
    bool keptAside;
  };
  const Case cases[] = {
      {R"({})", false, 0, R"({})", false},
      {R"({"setting_Time":""})", true, 1, R"({"setting_Time":"2024-03-05"})", false},
      {R"({"setting_Time":null})", true, 0, R"({"setting_Time":"2024-03-05"})", false},
      // Unreadable stamps are kept aside and restarted today without a rollover.
      {R"({"setting_Time":)", false, 0, R"({"setting_Time":"2024-03-05"})", true},
      {R"({"setting_Time":20240304})", false, 0, R"({"setting_Time":"2024-03-05"})", true},
      {R"("2024-03-04")", false, 0, R"({"setting_Time":"2024-03-05"})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp);
    fresh();
    load();
    prefs->setString(stampKey(), c.stamp);
    LogCapture log;
    EXPECT_EQ(newDay("2024-03-05"), c.answer);
    EXPECT_EQ(newcomerMissions::day(*engine), c.rollovers);
    EXPECT_EQ(stored(stampKey()), c.after);
    EXPECT_EQ(prefs->hasKey(stampKey() + "_unreadable"), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(stored(stampKey() + "_unreadable"), c.stamp);
    }
    EXPECT_EQ(log.text().find("error") != std::string::npos, c.keptAside) << log.text();
  }
}

TEST_F(Rollover, UserRecordRollsOverInItsOrder) {
  loadUser(R"("NowData":"2024-03-04","missonDay":3,"everyDay_VideoAD":7,)"
           R"("mysigninData":{"signinDay":2,"isPass":1,"continueSigninDay":4,"isContinuePass":1},)"
           R"("myTurnTableData":{"QuanNum":0,"AdProcess":3,"processNum":9,"isDouble":1})");
  setDate("2024-03-05 08:30:00");
  rollOverRecordStores(eng());
  const UserRecord& r = data().record();
  EXPECT_EQ(r.today, "2024-03-05");
  EXPECT_EQ(r.missionDay, 4);
  EXPECT_EQ(r.videosToday, 0);
  EXPECT_EQ(r.signin.signinDay, 3);
  EXPECT_EQ(r.signin.signedToday, 0);
  EXPECT_EQ(r.signin.streakDay, 5);
  EXPECT_EQ(r.signin.streakSignedToday, 0);
  EXPECT_EQ(r.wheel.tickets, 2);
  EXPECT_EQ(r.wheel.videosLeft, 10);
  EXPECT_EQ(r.wheel.spins, 9);
  EXPECT_EQ(r.wheel.doubled, 1);
  EXPECT_EQ(Player::userFormat().read(storedJson("ktGame_VELKO_UserData")).missionDay, 4) << "written";
}

TEST_F(Rollover, StreaksAndTicketsAtTheirEdges) {
  struct Case {
    int streak, streakDone, tickets;
    int streakAfter, ticketsAfter;
  };
  const Case cases[] = {
      {10, 0, 5, 10, 5},  // a complete streak stays; 2 or more tickets stay
      {4, 0, 1, 0, 2},    // a missed day breaks the streak; tickets topped up to 2
      {9, 1, 2, 10, 2},
      {10, 1, 0, 10, 2},  // capped at 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.streak);
    loadUser(R"("mysigninData":{"signinDay":1,"isPass":0,"continueSigninDay":)" + std::to_string(c.streak) +
             R"(,"isContinuePass":)" + std::to_string(c.streakDone) + R"(},"myTurnTableData":{"QuanNum":)" +
             std::to_string(c.tickets) + "}");
    rollOverRecordStores(eng());
    EXPECT_EQ(data().record().signin.streakDay, c.streakAfter);
    EXPECT_EQ(luckyWheel::tickets(*engine), c.ticketsAfter);
    EXPECT_EQ(data().record().signin.signinDay, 1) << "not signed in: the seven-day sign-in waits";
  }
}

TEST_F(Rollover, FeatureStoresRollOverWithTheUserRecord) {
  DailyAllowance::quickRedPack(eng()).record() = {2, 30.f};
  DailyAllowance::timedBonus(eng()).record() = {3, 12.f};
  MissionActivity::of(eng()).addDay_MissionData("tiaozhan");
  DayStamp::writeFirstStamp(eng(), "2024-03-04");
  ASSERT_TRUE(newDay("2024-03-05"));

  EXPECT_EQ(stored("ktGame_VELKO_UserData_QuickRedPackData"), R"({"timeNum":5,"PlayTime":0.0})");
  EXPECT_EQ(stored("ktGame_VELKO_UserData_fuliData"), R"({"timeNum":3,"PlayTime":12.0})")
      << "more than two uses left: the bonus keeps its state";
  EXPECT_EQ(stored("ktGame_VELKO_UserData_DayMissonData"),
            R"([{"fuli":0,"tiaozhan":1,"shipin":0,"zuanpan":0,"linghongbao":0},)"
            R"({"fuli":0,"tiaozhan":0,"shipin":0,"zuanpan":0,"linghongbao":0}])");
}

// The work store's daily reset is written with the stamp: a run that ends right after the day
// check (no work canvas ever started) finds it done in the next one.
TEST_F(Rollover, TheWorkStoresResetIsStoredWithTheStamp) {
  prefs->setString("ktGame_VLK_WorkData",
                   R"({"Level":2,"Exp":80,"FreeAddTime":0,"VideoAddTime":1,"MissonPassID":[3],)"
                   R"("MissonProgressList":[{"key":3,"Value":2}]})");
  load();
  DayStamp::writeFirstStamp(eng(), "2024-03-04");
  ASSERT_TRUE(newDay("2024-03-05"));
  restart();
  EXPECT_EQ(stored(stampKey()), R"({"setting_Time":"2024-03-05"})");
  const WorkRecord w = WorkStore::format().read(storedJson("ktGame_VLK_WorkData"));
  EXPECT_EQ(w.freeMoneyLeft, 3);
  EXPECT_EQ(w.videoMoneyLeft, 10);
  EXPECT_TRUE(w.collectedTasks.empty());
  EXPECT_TRUE(w.taskProgress.empty());
  EXPECT_EQ(w.points, 80) << "points stay";
}

// The server's date is the day. An offline start with the device's clock a year ahead stamped
// that date; the server's days then roll over once each, however its date wanders and wherever
// the device's clock stands (2024-03-05 here, a year behind the server).
TEST_F(Rollover, TheServersDateIsTheDay) {
  DayStamp::writeFirstStamp(eng(), "2026-03-10");
  struct Launch {
    DaySource source;
    const char* date;
    bool newDay;
    const char* stamp;
  };
  constexpr DaySource server = DaySource::Server, device = DaySource::Device;
  const Launch launches[] = {
      {server, "2025-03-11", false, R"({"setting_Time":"2025-03-11","server_Time":"2025-03-11"})"},  // re-stamped
      {server, "2025-03-12", true, R"({"setting_Time":"2025-03-12","server_Time":"2025-03-12"})"},
      {server, "2025-03-12", false, R"({"setting_Time":"2025-03-12","server_Time":"2025-03-12"})"},
      {server, "2025-03-11", false, R"({"setting_Time":"2025-03-11","server_Time":"2025-03-12"})"},  // back a day
      {server, "2025-03-12", false, R"({"setting_Time":"2025-03-12","server_Time":"2025-03-12"})"},  // told before
      {device, "2025-03-12", false, R"({"setting_Time":"2025-03-12","server_Time":"2025-03-12"})"},
      {server, "2025-03-20", true, R"({"setting_Time":"2025-03-20","server_Time":"2025-03-20"})"},  // far from the device
      {device, "2024-03-05", false, R"({"setting_Time":"2025-03-20","server_Time":"2025-03-20"})"},  // offline, behind
  };
  int rollovers = 0;
  for (const Launch& l : launches) {
    SCOPED_TRACE(l.date);
    restart();
    EXPECT_EQ(newDay(l.date, l.source), l.newDay);
    EXPECT_EQ(stored(stampKey()), l.stamp);
    rollovers += l.newDay ? 1 : 0;
    EXPECT_EQ(newcomerMissions::day(*engine), rollovers);
  }

  // Offline, a device date after the server's day moves the day on; one the server already
  // told does not, even after the server went back.
  restart();
  ASSERT_FALSE(newDay("2025-03-19", server));
  setDate("2025-03-20 09:00:00");
  EXPECT_FALSE(newDay("2025-03-20"));
  setDate("2025-03-21 09:00:00");
  EXPECT_TRUE(newDay("2025-03-21"));
  EXPECT_EQ(stored(stampKey()), R"({"setting_Time":"2025-03-21","server_Time":"2025-03-20"})");
  EXPECT_EQ(newcomerMissions::day(*engine), 3);
}

TEST_F(Rollover, CheckInDaysWithACashOutWaitForIt) {
  struct Case {
    int day, isPass, tier;  // tier cashed out before the rollover, -1 none
    int dayAfter, isPassAfter;
  };
  const Case cases[] = {
      {2, 1, -1, 2, 1},  // day 2 waits for tier 0
      {2, 1, 0, 3, 0},
      {5, 1, 0, 5, 1},   // day 5 waits for tier 1
      {5, 1, 1, 6, 0},
      {3, 1, -1, 4, 0},  // other days move on
      {3, 0, -1, 3, 0},  // not checked in: stays
      {15, 1, 2, 15, 1}, // the last day stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    fresh();
    prefs->setString("ktGame_VELKO_SigninData", R"({"Day":)" + std::to_string(c.day) + R"(,"VideoNum":6,"IsPass":)" +
                                                    std::to_string(c.isPass) + "}");
    load();
    if (c.tier >= 0) PaidTiers::cashOut(eng()).CashOutComplete(c.tier);
    rollOverRecordStores(eng());
    EXPECT_EQ(CheckInStore::of(eng()).today(), c.dayAfter);
    EXPECT_EQ(CheckInStore::of(eng()).isPass(), c.isPassAfter == 1);
    EXPECT_EQ(CheckInStore::of(eng()).record().videosToday, 0);
    EXPECT_EQ(CheckInStore::format().read(storedJson("ktGame_VELKO_SigninData")).day, c.dayAfter);
  }
}

TEST_F(Rollover, ARolloverSurvivesARestart) {
  DayStamp::writeFirstStamp(eng(), "2024-03-04");
  ASSERT_TRUE(newDay("2024-03-05"));
  restart();
  EXPECT_EQ(newcomerMissions::day(*engine), 1);
  EXPECT_EQ(MissionActivity::of(eng()).record().size(), 2u) << "day 0, idle, and day 1";
  EXPECT_FALSE(newDay("2024-03-05"));
}

}  // namespace
