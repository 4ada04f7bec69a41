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
  EXPECT_EQ(events[1], (std::pair<std::string, std::string>{"guanggao_time", "2"}));
}

TEST_F(UserOperations, BoostsAndBubblePacketsNeverGoBelowZero) {
  EXPECT_FALSE(data().useBoostNum(1));
  data().addBoostNum(1, 2);
  EXPECT_TRUE(data().useBoostNum(1));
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

TEST_F(UserOperations, DayMissionCountersCountOnTheLatestDay) {
  MissionActivity::of(eng()).addDay_MissionData("shipin");  // first use opens day 0
  MissionActivity::of(eng()).addDay_MissionData("bogus");
  MissionActivity::of(eng()).rollOver();
  MissionActivity::of(eng()).addDay_MissionData("zuanpan");
  MissionActivity::of(eng()).addDay_MissionData("zuanpan");
  EXPECT_EQ(MissionActivity::of(eng()).GetDay_MissionData(0, "shipin"), 1);
  EXPECT_EQ(MissionActivity::of(eng()).GetDay_MissionData(1, "zuanpan"), 2);
  EXPECT_EQ(MissionActivity::of(eng()).GetDay_MissionData(1, "shipin"), 0);
  EXPECT_EQ(MissionActivity::of(eng()).GetDay_MissionData(2, "zuanpan"), 0);
  EXPECT_EQ(MissionActivity::of(eng()).GetDay_MissionData(-1, "zuanpan"), 0);
  EXPECT_EQ(MissionActivity::of(eng()).GetDay_MissionData(0, "bogus"), 0);
  restart();
  EXPECT_EQ(MissionActivity::of(eng()).GetDay_MissionData(1, "zuanpan"), 2);
}

}  // namespace
