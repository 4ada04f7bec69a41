/*
 * Exercises player operations on the economy data against a loaded store. Each test calls the live
 * object and then reads back the stored record or the collected events, so a change that stayed
 * only in memory would fail. The mission-counter test also restarts the engine on the same folder,
 * which leaves the preference file as the only carrier of state.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "daily/DailySignin.h"
#include "economy/MissionActivity.h"
#include "tests/support/StoreLaunch.h"

namespace {

using UserOperations = LoadedStoreLaunch;

TEST_F(UserOperations, DailyVideoCountIsReported) {
  data().ADD_EveryDay_VideoAD();
  data().ADD_EveryDay_VideoAD();
  EXPECT_EQ(storedUser().videosToday, 2);
  ASSERT_EQ(events.size(), 2u);
  // The event carries the running total as text, so the second one says "2", not "1".
  EXPECT_EQ(events[1], (std::pair<std::string, std::string>{"guanggao_time", "2"}));
}

TEST_F(UserOperations, BoostsAndBubblePacketsNeverGoBelowZero) {
  EXPECT_FALSE(data().useBoostNum(1));
  data().addBoostNum(1, 2);
  EXPECT_TRUE(data().useBoostNum(1));
  // Adding 2 and using 1 leaves 1 at index 1; the refused use before that took nothing.
  EXPECT_EQ(storedUser().boosts, (std::vector<int>{0, 1, 0}));

  data().addFloatingRedPacks(2);
  data().addFloatingRedPacks(-5);
  EXPECT_EQ(data().floatingRedPacks(), 0);
  EXPECT_EQ(storedUser().floatingRedPacks, 0);
}

TEST_F(UserOperations, CheckBuildsSkipTheGuidance) {
  data().addNewPlayerGuide();
  EXPECT_EQ(data().getNewPlayerGuide(), 1);
  common().isKtgameCheck = true;
  // Reading does not save: the store keeps 1 until the sign-in below writes the record.
  EXPECT_EQ(data().getNewPlayerGuide(), 999999);
  EXPECT_EQ(storedUser().newPlayerGuide, 1) << "stored with the next write";
  dailySignin::signToday(*engine);
  EXPECT_EQ(storedUser().newPlayerGuide, 999999);
}

TEST_F(UserOperations, LoginIsKnownByTheAccountId) {
  data().saveUserInfo({"", "C1", "", "Zé"});
  EXPECT_FALSE(data().checkHaveLogin());
  data().saveUserInfo({"o-9", "C1", "", "Zé"});
  EXPECT_TRUE(data().checkHaveLogin());
  EXPECT_EQ(storedUser().account.nickName, "Zé");
}

// The counters are indexed by the user record's mission day: an idle day leaves its element of
// zeros, and the next day's activity is read where that day's missions look.
TEST_F(UserOperations, DayMissionCountersCountOnTheMissionDay) {
  MissionActivity& counters = MissionActivity::of(eng());
  data().edit([](UserRecord& r) { r.missionDay += 1; });  // mission day 0 passed without activity
  counters.rollOver();
  counters.addDay_MissionData("shipin");
  counters.addDay_MissionData("shipin");
  // An unknown type adds no key: the stored JSON below holds just the five known counters.
  counters.addDay_MissionData("bogus");
  const struct {
    int day;
    const char* type;
    int count;
  } reads[] = {{0, "shipin", 0}, {1, "shipin", 2}, {2, "shipin", 0}, {-1, "shipin", 0}, {1, "bogus", 0}};
  for (const auto& r : reads) EXPECT_EQ(counters.GetDay_MissionData(r.day, r.type), r.count) << r.day << r.type;
  EXPECT_EQ(stored("ktGame_VELKO_UserData_DayMissonData"),
            R"([{"fuli":0,"tiaozhan":0,"shipin":0,"zuanpan":0,"linghongbao":0},)"
            R"({"fuli":0,"tiaozhan":0,"shipin":2,"zuanpan":0,"linghongbao":0}])");

  // A stored list shorter than the mission day (kept by an older build) is padded, not shifted.
  prefs->setString("ktGame_VELKO_UserData_DayMissonData", R"([{"shipin":1}])");
  // The counters must come from the string just set, so a new engine loads it. Day 2 then needs
  // index 2, and the one-element list grows to three with day 0 still at 1.
  restart();
  data().edit([](UserRecord& r) { r.missionDay = 2; });
  MissionActivity::of(eng()).addDay_MissionData("zuanpan");
  EXPECT_EQ(MissionActivity::of(eng()).GetDay_MissionData(0, "shipin"), 1);
  EXPECT_EQ(MissionActivity::of(eng()).GetDay_MissionData(2, "zuanpan"), 1);

  LogCapture log;
  data().edit([](UserRecord& r) { r.missionDay = 2000000000; });
  MissionActivity::of(eng()).addDay_MissionData("zuanpan");
  EXPECT_EQ(MissionActivity::of(eng()).record().size(), 3u) << "an out-of-reach day is not padded up to";
  EXPECT_NE(log.text().find("not counted"), std::string::npos);
}

}  // namespace
