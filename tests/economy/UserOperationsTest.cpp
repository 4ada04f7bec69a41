#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/Analytics.h"
#include "economy/ktGameDayMissonData.h"
#include "tests/economy/StoreFixture.h"
#include "wallet/ktGameSigninData.h"

namespace {

class UserOperations : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    load();
    Analytics::of(eng()).sink = [this](const std::string& id, const std::string& value) { events.emplace_back(id, value); };
  }
  void TearDown() override { Analytics::of(eng()).sink = nullptr; }
  userData storedUser() { return ktGameData::readUserData(storedJson(ktGameData::UserDataKey)); }

  std::vector<std::pair<std::string, std::string>> events;
};

TEST_F(UserOperations, NewcomerProgressUnlocksBothCashOutTiersAndReportsIt) {
  data().addMissonSpeed(30);
  EXPECT_EQ(data().getMissonPass(1), 0);
  data().addMissonSpeed(5);
  EXPECT_EQ(data().getMissonPass(1), 1);
  EXPECT_EQ(data().getMissonPass(2), 0);
  data().addMissonSpeed(65);
  EXPECT_EQ(data().getMissonPass(2), 1);
  EXPECT_EQ(data().getMissonPass(3), 0);
  EXPECT_EQ(storedUser().isPassTixianMisson_2, 1);
  using E = std::pair<std::string, std::string>;
  EXPECT_EQ(events, (std::vector<E>{{"haoli_jindu", "30"}, {"haoli_jindu", "35"}, {"haoli_jindu", "100"}}));
}

TEST_F(UserOperations, AMissionIsRecordedOnce) {
  data().MissonCompelet(3, 2);
  data().MissonCompelet(3, 2);
  data().MissonCompelet(2, 3);
  EXPECT_TRUE(data().isMissonPass(3, 2));
  EXPECT_FALSE(data().isMissonPass(3, 3));
  EXPECT_EQ(storedUser().myPassData.size(), 2u);
  using E = std::pair<std::string, std::string>;
  EXPECT_EQ(events, (std::vector<E>{{"haoli_day3", "3_2"}, {"haoli_day2", "2_3"}}));
}

TEST_F(UserOperations, DailyVideoCountIsReported) {
  data().ADD_EveryDay_VideoAD();
  data().ADD_EveryDay_VideoAD();
  EXPECT_EQ(storedUser().everyDay_VideoAD, 2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], (std::pair<std::string, std::string>{"guanggao_time", "2"}));
}

TEST_F(UserOperations, WheelCountersStayWithinTheirRules) {
  EXPECT_TRUE(data().use_turnTable_QuanNum());
  EXPECT_TRUE(data().use_turnTable_QuanNum());
  EXPECT_FALSE(data().use_turnTable_QuanNum());
  EXPECT_EQ(data().turnTable_QuanNum(), 0);
  data().add_turnTable_QuanNum();
  EXPECT_EQ(data().turnTable_QuanNum(), 1);

  for (int i = 0; i < 12; ++i) data().del_Turntable_AdProcess();
  EXPECT_EQ(data().get_Turntable_AdProcess(), 0);

  data().set_turnTable_Double(true);
  EXPECT_TRUE(data().Get_turnTable_Double());
  data().add_turnTable_ProcessNum();
  data().turnTable_OtherBoxComplete(2);
  data().turnTable_OtherBoxComplete(2);
  EXPECT_TRUE(data().isTurnTable_OtherBoxPass(2));
  EXPECT_FALSE(data().isTurnTable_OtherBoxPass(3));

  userData s = storedUser();
  EXPECT_EQ(s.myTurnTableData.QuanNum, 1);
  EXPECT_EQ(s.myTurnTableData.AdProcess, 0);
  EXPECT_EQ(s.myTurnTableData.isDouble, 1);
  EXPECT_EQ(s.myTurnTableData.processNum, 1);
  EXPECT_EQ(s.myTurnTableData.OtherBoxs, std::vector<int>{2});
}

TEST_F(UserOperations, BoostsAndBubblePacketsNeverGoBelowZero) {
  EXPECT_FALSE(data().useBoostNum(1));
  data().addBoostNum(1, 2);
  EXPECT_TRUE(data().useBoostNum(1));
  EXPECT_EQ(storedUser().BoostNum, (std::vector<int>{0, 1, 0}));

  data().addPopoRedPack(2);
  data().addPopoRedPack(-5);
  EXPECT_EQ(data().GetPopoRedPack(), 0);
  EXPECT_EQ(storedUser().PopoRedPack, 0);
}

TEST_F(UserOperations, CheckBuildsSkipTheGuidance) {
  data().addNewPlayerGuide();
  EXPECT_EQ(data().getNewPlayerGuide(), 1);
  common().isKtgameCheck = true;
  EXPECT_EQ(data().getNewPlayerGuide(), 999999);
  EXPECT_EQ(storedUser().newPlayerGuide, 1) << "stored with the next write";
  data().signinCompelet();
  EXPECT_EQ(storedUser().newPlayerGuide, 999999);
}

TEST_F(UserOperations, LoginIsKnownByTheAccountId) {
  data().saveUserInfo({"", "C1", "", "Zé"});
  EXPECT_FALSE(data().checkHaveLogin());
  data().saveUserInfo({"o-9", "C1", "", "Zé"});
  EXPECT_TRUE(data().checkHaveLogin());
  EXPECT_EQ(storedUser().myUserInfo.nickName, "Zé");
}

TEST_F(UserOperations, DayMissionCountersCountOnTheLatestDay) {
  ktGameDayMissonData::of(eng()).addDay_MissonData("shipin");  // first use opens day 0
  ktGameDayMissonData::of(eng()).addDay_MissonData("bogus");
  ktGameDayMissonData::of(eng()).DataUpdate();
  ktGameDayMissonData::of(eng()).addDay_MissonData("zuanpan");
  ktGameDayMissonData::of(eng()).addDay_MissonData("zuanpan");
  EXPECT_EQ(ktGameDayMissonData::of(eng()).GetDay_MissonData(0, "shipin"), 1);
  EXPECT_EQ(ktGameDayMissonData::of(eng()).GetDay_MissonData(1, "zuanpan"), 2);
  EXPECT_EQ(ktGameDayMissonData::of(eng()).GetDay_MissonData(1, "shipin"), 0);
  EXPECT_EQ(ktGameDayMissonData::of(eng()).GetDay_MissonData(2, "zuanpan"), 0);
  EXPECT_EQ(ktGameDayMissonData::of(eng()).GetDay_MissonData(-1, "zuanpan"), 0);
  EXPECT_EQ(ktGameDayMissonData::of(eng()).GetDay_MissonData(0, "bogus"), 0);
  restart();
  EXPECT_EQ(ktGameDayMissonData::of(eng()).GetDay_MissonData(1, "zuanpan"), 2);
}

TEST_F(UserOperations, WalletCheckInMarksToday) {
  EXPECT_FALSE(ktGameSigninData::of(eng()).isPass());
  EXPECT_TRUE(ktGameSigninData::of(eng()).signinCompete());
  EXPECT_TRUE(ktGameSigninData::of(eng()).isPass());
  EXPECT_EQ(stored(ktGameSigninData::Key), R"({"Day":1,"VideoNum":0,"IsPass":1})");
}

}  // namespace
