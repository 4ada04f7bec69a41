#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/Analytics.h"
#include "economy/ktGameDayMissonData.h"
#include "economy/ktGameSigninData.h"
#include "tests/economy/StoreFixture.h"

namespace {

class UserOperations : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    load();
    Analytics::sink = [this](const std::string& id, const std::string& value) { events.emplace_back(id, value); };
  }
  void TearDown() override { Analytics::sink = nullptr; }
  userData storedUser() { return ktGameData::readUserData(storedJson(ktGameData::UserDataKey)); }

  std::vector<std::pair<std::string, std::string>> events;
};

TEST_F(UserOperations, NewcomerProgressUnlocksBothCashOutTiersAndReportsIt) {
  ktGameData::addMissonSpeed(30);
  EXPECT_EQ(ktGameData::getMissonPass(1), 0);
  ktGameData::addMissonSpeed(5);
  EXPECT_EQ(ktGameData::getMissonPass(1), 1);
  EXPECT_EQ(ktGameData::getMissonPass(2), 0);
  ktGameData::addMissonSpeed(65);
  EXPECT_EQ(ktGameData::getMissonPass(2), 1);
  EXPECT_EQ(ktGameData::getMissonPass(3), 0);
  EXPECT_EQ(storedUser().isPassTixianMisson_2, 1);
  using E = std::pair<std::string, std::string>;
  EXPECT_EQ(events, (std::vector<E>{{"haoli_jindu", "30"}, {"haoli_jindu", "35"}, {"haoli_jindu", "100"}}));
}

TEST_F(UserOperations, AMissionIsRecordedOnce) {
  ktGameData::MissonCompelet(3, 2);
  ktGameData::MissonCompelet(3, 2);
  ktGameData::MissonCompelet(2, 3);
  EXPECT_TRUE(ktGameData::isMissonPass(3, 2));
  EXPECT_FALSE(ktGameData::isMissonPass(3, 3));
  EXPECT_EQ(storedUser().myPassData.size(), 2u);
  using E = std::pair<std::string, std::string>;
  EXPECT_EQ(events, (std::vector<E>{{"haoli_day3", "3_2"}, {"haoli_day2", "2_3"}}));
}

TEST_F(UserOperations, DailyVideoCountIsReported) {
  ktGameData::ADD_EveryDay_VideoAD();
  ktGameData::ADD_EveryDay_VideoAD();
  EXPECT_EQ(storedUser().everyDay_VideoAD, 2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], (std::pair<std::string, std::string>{"guanggao_time", "2"}));
}

TEST_F(UserOperations, WheelCountersStayWithinTheirRules) {
  EXPECT_TRUE(ktGameData::use_turnTable_QuanNum());
  EXPECT_TRUE(ktGameData::use_turnTable_QuanNum());
  EXPECT_FALSE(ktGameData::use_turnTable_QuanNum());
  EXPECT_EQ(ktGameData::turnTable_QuanNum(), 0);
  ktGameData::add_turnTable_QuanNum();
  EXPECT_EQ(ktGameData::turnTable_QuanNum(), 1);

  for (int i = 0; i < 12; ++i) ktGameData::del_Turntable_AdProcess();
  EXPECT_EQ(ktGameData::get_Turntable_AdProcess(), 0);

  ktGameData::set_turnTable_Double(true);
  EXPECT_TRUE(ktGameData::Get_turnTable_Double());
  ktGameData::add_turnTable_ProcessNum();
  ktGameData::turnTable_OtherBoxComplete(2);
  ktGameData::turnTable_OtherBoxComplete(2);
  EXPECT_TRUE(ktGameData::isTurnTable_OtherBoxPass(2));
  EXPECT_FALSE(ktGameData::isTurnTable_OtherBoxPass(3));

  userData s = storedUser();
  EXPECT_EQ(s.myTurnTableData.QuanNum, 1);
  EXPECT_EQ(s.myTurnTableData.AdProcess, 0);
  EXPECT_EQ(s.myTurnTableData.isDouble, 1);
  EXPECT_EQ(s.myTurnTableData.processNum, 1);
  EXPECT_EQ(s.myTurnTableData.OtherBoxs, std::vector<int>{2});
}

TEST_F(UserOperations, BoostsAndBubblePacketsNeverGoBelowZero) {
  EXPECT_FALSE(ktGameData::useBoostNum(1));
  ktGameData::addBoostNum(1, 2);
  EXPECT_TRUE(ktGameData::useBoostNum(1));
  EXPECT_EQ(storedUser().BoostNum, (std::vector<int>{0, 1, 0}));

  ktGameData::addPopoRedPack(2);
  ktGameData::addPopoRedPack(-5);
  EXPECT_EQ(ktGameData::GetPopoRedPack(), 0);
  EXPECT_EQ(storedUser().PopoRedPack, 0);
}

TEST_F(UserOperations, CheckBuildsSkipTheGuidance) {
  ktGameData::addNewPlayerGuide();
  EXPECT_EQ(ktGameData::getNewPlayerGuide(), 1);
  ktGameCommonData::isKtgameCheck = true;
  EXPECT_EQ(ktGameData::getNewPlayerGuide(), 999999);
  EXPECT_EQ(storedUser().newPlayerGuide, 1) << "stored with the next write";
  ktGameData::signinCompelet();
  EXPECT_EQ(storedUser().newPlayerGuide, 999999);
}

TEST_F(UserOperations, LoginIsKnownByTheAccountId) {
  ktGameData::saveUserInfo({"", "C1", "", "Zé"});
  EXPECT_FALSE(ktGameData::checkHaveLogin());
  ktGameData::saveUserInfo({"o-9", "C1", "", "Zé"});
  EXPECT_TRUE(ktGameData::checkHaveLogin());
  EXPECT_EQ(storedUser().myUserInfo.nickName, "Zé");
}

TEST_F(UserOperations, DayMissionCountersCountOnTheLatestDay) {
  ktGameDayMissonData::addDay_MissonData("shipin");  // first use opens day 0
  ktGameDayMissonData::addDay_MissonData("bogus");
  ktGameDayMissonData::DataUpdate();
  ktGameDayMissonData::addDay_MissonData("zuanpan");
  ktGameDayMissonData::addDay_MissonData("zuanpan");
  EXPECT_EQ(ktGameDayMissonData::GetDay_MissonData(0, "shipin"), 1);
  EXPECT_EQ(ktGameDayMissonData::GetDay_MissonData(1, "zuanpan"), 2);
  EXPECT_EQ(ktGameDayMissonData::GetDay_MissonData(1, "shipin"), 0);
  EXPECT_EQ(ktGameDayMissonData::GetDay_MissonData(2, "zuanpan"), 0);
  EXPECT_EQ(ktGameDayMissonData::GetDay_MissonData(-1, "zuanpan"), 0);
  EXPECT_EQ(ktGameDayMissonData::GetDay_MissonData(0, "bogus"), 0);
  restart();
  EXPECT_EQ(ktGameDayMissonData::GetDay_MissonData(1, "zuanpan"), 2);
}

TEST_F(UserOperations, WalletCheckInMarksToday) {
  EXPECT_FALSE(ktGameSigninData::isPass());
  EXPECT_TRUE(ktGameSigninData::signinCompete());
  EXPECT_TRUE(ktGameSigninData::isPass());
  EXPECT_EQ(stored(ktGameSigninData::Key), R"({"Day":1,"VideoNum":0,"IsPass":1})");
}

}  // namespace
