#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/Analytics.h"
#include "daily/DailySignin.h"
#include "daily/LuckyWheel.h"
#include "daily/NewcomerMissions.h"
#include "economy/MissionActivity.h"
#include "tests/economy/StoreFixture.h"
#include "wallet/CheckInStore.h"

namespace {

class UserOperations : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    load();
    Analytics::of(eng()).sink = [this](const std::string& id, const std::string& value) { events.emplace_back(id, value); };
  }
  void TearDown() override { Analytics::of(eng()).sink = nullptr; }
  UserRecord storedUser() { return Player::userFormat().read(storedJson("ktGame_VELKO_UserData")); }

  std::vector<std::pair<std::string, std::string>> events;
};

TEST_F(UserOperations, NewcomerProgressUnlocksBothCashOutTiersAndReportsIt) {
  newcomerMissions::addProgress(*engine, 30);
  EXPECT_FALSE(newcomerMissions::tierUnlocked(*engine, 1));
  newcomerMissions::addProgress(*engine, 5);
  EXPECT_TRUE(newcomerMissions::tierUnlocked(*engine, 1));
  EXPECT_FALSE(newcomerMissions::tierUnlocked(*engine, 2));
  newcomerMissions::addProgress(*engine, 65);
  EXPECT_TRUE(newcomerMissions::tierUnlocked(*engine, 2));
  EXPECT_FALSE(newcomerMissions::tierUnlocked(*engine, 3));
  EXPECT_EQ(storedUser().cashOutMission2Passed, 1);
  using E = std::pair<std::string, std::string>;
  EXPECT_EQ(events, (std::vector<E>{{"haoli_jindu", "30"}, {"haoli_jindu", "35"}, {"haoli_jindu", "100"}}));
}

TEST_F(UserOperations, AMissionIsRecordedOnce) {
  newcomerMissions::claim(*engine, 3, 2);
  newcomerMissions::claim(*engine, 3, 2);
  newcomerMissions::claim(*engine, 2, 3);
  EXPECT_TRUE(newcomerMissions::claimed(*engine, 3, 2));
  EXPECT_FALSE(newcomerMissions::claimed(*engine, 3, 3));
  EXPECT_EQ(storedUser().claimedMissions.size(), 2u);
  using E = std::pair<std::string, std::string>;
  EXPECT_EQ(events, (std::vector<E>{{"haoli_day3", "3_2"}, {"haoli_day2", "2_3"}}));
}

TEST_F(UserOperations, DailyVideoCountIsReported) {
  data().ADD_EveryDay_VideoAD();
  data().ADD_EveryDay_VideoAD();
  EXPECT_EQ(storedUser().videosToday, 2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], (std::pair<std::string, std::string>{"guanggao_time", "2"}));
}

TEST_F(UserOperations, WheelCountersStayWithinTheirRules) {
  EXPECT_TRUE(luckyWheel::useTicket(*engine));
  EXPECT_TRUE(luckyWheel::useTicket(*engine));
  EXPECT_FALSE(luckyWheel::useTicket(*engine));
  EXPECT_EQ(luckyWheel::tickets(*engine), 0);
  luckyWheel::addTicket(*engine);
  EXPECT_EQ(luckyWheel::tickets(*engine), 1);

  for (int i = 0; i < 12; ++i) luckyWheel::spendVideo(*engine);
  EXPECT_EQ(luckyWheel::videosLeft(*engine), 0);

  luckyWheel::setDoubled(*engine, true);
  EXPECT_TRUE(luckyWheel::doubled(*engine));
  luckyWheel::addSpin(*engine);
  luckyWheel::claimBox(*engine, 2);
  luckyWheel::claimBox(*engine, 2);
  EXPECT_TRUE(luckyWheel::boxClaimed(*engine, 2));
  EXPECT_FALSE(luckyWheel::boxClaimed(*engine, 3));

  UserRecord s = storedUser();
  EXPECT_EQ(s.wheel.tickets, 1);
  EXPECT_EQ(s.wheel.videosLeft, 0);
  EXPECT_EQ(s.wheel.doubled, 1);
  EXPECT_EQ(s.wheel.spins, 1);
  EXPECT_EQ(s.wheel.claimedBoxes, std::vector<int>{2});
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

TEST_F(UserOperations, WalletCheckInMarksToday) {
  EXPECT_FALSE(CheckInStore::of(eng()).isPass());
  EXPECT_TRUE(CheckInStore::of(eng()).signinCompete());
  EXPECT_TRUE(CheckInStore::of(eng()).isPass());
  EXPECT_EQ(stored("ktGame_VELKO_SigninData"), R"({"Day":1,"VideoNum":0,"IsPass":1})");
}

}  // namespace
