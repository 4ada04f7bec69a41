/*
 * Checks how the economy records travel between memory and the JSON texts in the prefs. Tests seed
 * the prefs, call load(), act through the store classes, and then look either at the stored text
 * or at the values that come back after restart(). Memory and prefs are separate, so a value
 * assigned straight to a store's myData has to be written before a restart can bring it back. The
 * table of first-start texts is shared: it gives the expected defaults, the replacement for a
 * damaged record, and the list of keys that the restart test compares.
 */
#include <gtest/gtest.h>

#include <map>

#include "bridge/KtGameADData.h"
#include "bridge/KtGameHrAdData.h"
#include "economy/KtGameIECashOutData.h"
#include "economy/ktGameDayMissonData.h"
#include "economy/ktGameFuliData.h"
#include "economy/ktGameQuickRedPackData.h"
#include "economy/ktGameRateData.h"
#include "economy/ktGameSigninData.h"
#include "economy/ktGameTixianData.h"
#include "economy/ktGameWalletData.h"
#include "social/ktGameShareData.h"
#include "tests/economy/StoreFixture.h"

namespace {

// The texts are compared character for character, so the order of the keys and the form of the
// numbers count: 0.0 for a float, 0 for an integer. Adjacent literals join into one text without a
// separator. A field added to a record must also be added here, at the place where the store
// writes it.
const std::map<std::string, std::string> firstStartTexts = {
    {"ktGame_VELKO_UserData",
     R"({"newPlayerGuide":0,"NowData":"2024-03-05","missonDay":0,"everyDay_VideoAD":0,"cash":0.0,)"
     R"("missonSpeed":0,"isPassTixianMisson_1":0,"isPassTixianMisson_2":0,"PopoRedPack":0,)"
     R"("BoostNum":[{"num":0},{"num":0},{"num":0}],)"
     R"("myUseInfo":{"openid":"","inviteCode":"","headImgUrl":"","nickName":"游客"},)"
     R"("mysigninData":{"signinDay":1,"isPass":0,"continueSigninDay":0,"isContinuePass":0},)"
     R"("myPassData":[],)"
     R"("myTurnTableData":{"isDouble":0,"processNum":0,"QuanNum":2,"AdProcess":10,"OtherBoxs":[]}})"},
    {"ktGame_VELKO_UserData_QuickRedPackData", R"({"timeNum":5,"PlayTime":0.0})"},
    {"ktGame_VELKO_UserData_DayMissonData", "[]"},
    {"ktGame_VELKO_UserData_WalletDataList", "[]"},
    {"ktGame_VELKO_UserData_TixianDemoData",
     R"([{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0}])"},
    {"ktGame_VELKO_UserData_IECashOut", R"([{"ID":0},{"ID":0},{"ID":0}])"},
    {"ktGame_VELKO_UserData_fuliData", R"({"timeNum":3,"PlayTime":0.0})"},
    {"ktGame_VLK_WorkData",
     R"({"OnlineTime":0.0,"Level":0,"Exp":0,"WorkingID":-1,"WorkingTime":0.0,"WorkingPassID":[],)"
     R"("FreeAddTime":3,"VideoAddTime":10,"FreeAddTime_WaitTime":0.0,"MissonPassID":[],"MissonProgressList":[]})"},
    {"ktGame_VLK_ShareData", R"({"showList":[]})"},
    {"ktGame_VELKO_SigninData", R"({"Day":1,"VideoNum":0,"IsPass":0})"},
    {"ktGame_VELKO_ADData",
     R"({"Ad_Strategy":[{"num":1}],"StrategyLength":1,"StrategyID":0,"ShowWindowProgress":0,)"
     R"("ShowInterstitialProgress":0,"CloseRadProgress":0,"MaxInterstitialProgress":9999,)"
     R"("MaxWindowProgress":99999,"MaxCloseRadProgress":9999})"},
    {"ktGame_VELKO_HrAdData",
     R"({"now_Good_ADNum":1,"max_Good_ADNum":2,"now_PERFECT_ADNum":1,"max_PERFECT_ADNum":1,)"
     R"("now_PERFECT_in_ADNum":1,"max_PERFECT_in_ADNum":1,"now_Popo_ADNum":1,"max_Popo_ADNum":1,)"
     R"("now_Popo_in_ADNum":1,"max_Popo_in_ADNum":1})"},
    {"ktGame_VELKO_Rate", R"({"delNum":3,"isRate":0})"},
};

// Writes every store back from memory.
void writeAll() {
  // The restart test relies on this list covering every key of firstStartTexts. A store left out
  // would have its old text compared with itself, and a change made directly to its myData would
  // not be carried over the restart.
  ktGameData::writeUserData();
  ktGameQuickRedPackData::writeQuickRedPackData();
  ktGameDayMissonData::writeDay_MissonDatas();
  ktGameWalletData::writeWalletData();
  ktGameTixianData::writeTXD_Data();
  KtGameIECashOutData::writeTXD_Data();
  ktGameFuliData::writeFuliData();
  KtGameWorkData::writeUserData();
  ktGameShareData::writeData();
  ktGameSigninData::writeData();
  KtGameADData::writeData();
  KtGameHrAdData::writeData();
  ktGameRateData::writeData();
}

using RecordStores = StoreTest;

// Nothing is seeded, so the texts found afterwards are the ones load() wrote for itself. Both
// level counters start at 1, while the settings key stays absent because a plain start must not
// create it.
TEST_F(RecordStores, FirstStartWritesEveryRecordWithItsDefaultsInKeyOrder) {
  load();
  for (const auto& [key, text] : firstStartTexts) EXPECT_EQ(stored(key), text) << key;
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel", -1), 1);
  EXPECT_EQ(prefs->getInt("VELKO_ShowLevel", -1), 1);
  EXPECT_FALSE(prefs->hasKey(ktGameCommonData::BaiscSetting_dataUrl));
  EXPECT_EQ(ktGameData::showLevel, 1);
  EXPECT_EQ(ktGameData::myUserInfo().nickName, "游客");
  EXPECT_FALSE(ktGameData::checkHaveLogin());
}

// Moves the records away from their defaults, writes them, restarts and writes again. Equal texts
// before and after mean that reading lost or altered nothing that the writer puts out.
TEST_F(RecordStores, ARestartReadsEveryRecordBackFieldForField) {
  load();
  ktGameData::saveUserInfo({"oid-1", "INV42", "http://h/1.png", "Ana"});
  // 12.345, like 0.1 and 0.07 below, has no exact float value, so the written number must have
  // enough digits to read back as the same float.
  ktGameData::addCash(12.345f);
  ktGameData::addBoostNum(0, 4);
  ktGameData::addBoostNum(2, 1);
  ktGameData::MissonCompelet(1, 2);
  ktGameData::turnTable_OtherBoxComplete(7);
  ktGameData::addPopoRedPack(3);
  ktGameData::signinCompelet();
  ktGameQuickRedPackData::myData = {2, 41.25f};
  ktGameFuliData::myData = {1, 0.1f};
  ktGameDayMissonData::addDay_MissonData("shipin");
  ktGameWalletData::addWalletData({0.07f, "转盘红包", "2024-03-05 10:00:00"});
  ktGameTixianData::TixianComPlete(3);
  KtGameIECashOutData::TixianComPlete(2);
  KtGameWorkData::OnlineTime = 75.f;
  KtGameWorkData::AddWaitTime = 120.5f;
  KtGameWorkData::myData.WorkingPassID = {2, 0};
  // Mission 3 goes in before mission 1, as 2 comes before 0 in WorkingPassID. A reader that sorted
  // these lists would change the text.
  KtGameWorkData::AddMissonProgress(3, 2);
  KtGameWorkData::AddMissonProgress(1, 1);
  ktGameShareData::checkShow_ShareNews({{"", "Bo", 1, "u-1"}});
  ktGameSigninData::signinCompete();
  KtGameADData::myData.Ad_Strategy = {1, 1, 0};
  KtGameADData::myData.StrategyLength = 3;
  KtGameHrAdData::addShowGoodAD();
  ktGameRateData::myData = {1, 1};
  writeAll();

  std::map<std::string, std::string> before;
  for (const auto& [key, text] : firstStartTexts) before[key] = stored(key);
  restart();
  // Without this second write the comparison would see the text left from before the restart and
  // would hold even if reading had dropped a field.
  writeAll();
  for (const auto& [key, text] : before) EXPECT_EQ(stored(key), text) << key;

  // Equal texts do not show that the accessors find the data, so some values are also read through
  // them.
  EXPECT_FLOAT_EQ(ktGameData::getCash(), 12.345f);
  EXPECT_EQ(ktGameData::myUserInfo().inviteCode, "INV42");
  EXPECT_TRUE(ktGameData::isMissonPass(1, 2));
  EXPECT_EQ(ktGameWalletData::myWalleData().at(0).type, "转盘红包");
  EXPECT_EQ(KtGameWorkData::GetMissonProgressList(3), 2);
  EXPECT_TRUE(ktGameShareData::isAnnounced("u-1"));
  // Shows that the round trip carried changed data. If the changes had not reached the record, the
  // loop above would only have compared defaults.
  EXPECT_NE(before.at("ktGame_VELKO_UserData"), firstStartTexts.at("ktGame_VELKO_UserData"));
}

TEST_F(RecordStores, StoredBoostCountsLoadAndWriteBackInTheSameForm) {
  // The record must be in the prefs before load(), since that is when the stores read it. It
  // leaves out most keys on purpose.
  prefs->setString("ktGame_VELKO_UserData", R"({"cash":3.5,"BoostNum":[{"num":4},{"num":0},{"num":1}]})");
  load();
  EXPECT_EQ(ktGameData::getBoostNum(0), 4);
  EXPECT_EQ(ktGameData::getBoostNum(1), 0);
  EXPECT_EQ(ktGameData::getBoostNum(2), 1);
  EXPECT_EQ(storedJson("ktGame_VELKO_UserData")["BoostNum"].dump(), R"([{"num":4},{"num":0},{"num":1}])")
      << "the stored text is left as it was";
  ktGameData::writeUserData();
  EXPECT_EQ(storedJson("ktGame_VELKO_UserData")["BoostNum"].dump(), R"([{"num":4},{"num":0},{"num":1}])");
  // Keys that were missing take their defaults.
  EXPECT_EQ(ktGameData::myUserInfo().nickName, "游客");
  // These two defaults, 2 and 1, are not zero, so a missing key that was merely zero-initialised
  // would be noticed.
  EXPECT_EQ(ktGameData::turnTable_QuanNum(), 2);
  EXPECT_EQ(ktGameData::mySigninData().signinDay, 1);
}

// One entry is stored where the record has three. The absent ones read as 0, cannot be used, and
// can still be added to, so the list must be filled up on loading and not only guarded on reading.
TEST_F(RecordStores, AShortStoredBoostListStillHoldsEveryBoost) {
  prefs->setString("ktGame_VELKO_UserData", R"({"BoostNum":[{"num":4}]})");
  load();
  EXPECT_EQ(ktGameData::getBoostNum(0), 4);
  EXPECT_EQ(ktGameData::getBoostNum(2), 0);
  EXPECT_FALSE(ktGameData::useBoostNum(2));
  ktGameData::addBoostNum(2, 1);
  EXPECT_EQ(ktGameData::getBoostNum(2), 1);
}

// The default signinDay of 1 belongs to a missing mysigninData object as a whole. Once the object
// is there, a key missing inside it reads as 0, so {"isPass":1} gives day 0.
TEST_F(RecordStores, APresentSigninObjectReadsItsMissingKeysAsZero) {
  prefs->setString("ktGame_VELKO_UserData", R"({"mysigninData":{"isPass":1}})");
  load();
  EXPECT_EQ(ktGameData::mySigninData().signinDay, 0);
  EXPECT_EQ(ktGameData::mySigninData().isPass, 1);
}

TEST_F(RecordStores, LevelCounterLoadRule) {
  struct Case {
    int open, show, expected;
  };
  // An open level of 101 means that the shown level comes from its own counter: 101/37 gives 37.
  // Below that the open level wins, whether the shown one is higher (12/40 gives 12) or lower
  // (100/3 gives 100).
  for (const Case& c : {Case{101, 37, 37}, Case{12, 40, 12}, Case{100, 3, 100}}) {
    prefs->setInt("VELKO_OpenLevel", c.open);
    prefs->setInt("VELKO_ShowLevel", c.show);
    load();
    EXPECT_EQ(ktGameData::showLevel, c.expected) << c.open << "/" << c.show;
  }
}

TEST_F(RecordStores, LevelUpOpensEveryLevelFromThirteenOn) {
  load();
  // Eleven steps from level 1 reach 12, the last level at which both counters agree. The twelfth
  // step shows 13 and lifts the open level to 101.
  for (int i = 0; i < 11; ++i) ktGameData::levelUp();
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 12);
  ktGameData::levelUp();
  EXPECT_EQ(ktGameData::showLevel, 13);
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 101);
  EXPECT_EQ(prefs->getInt("VELKO_ShowLevel"), 13);
  // The stored pair is now 101/13, so the load rule takes the shown level and the player stays at
  // 13.
  restart();
  EXPECT_EQ(ktGameData::showLevel, 13);
}

TEST_F(RecordStores, ADamagedRecordIsKeptAsideAndTheStoreStartsFromItsDefaults) {
  struct Case {
    const char* key;
    const char* text;
  };
  // The cases cover text cut off in the middle, the wrong kind of value at the top or inside a
  // list, and 1e12, which parses as JSON but does not fit a 32-bit integer.
  const Case cases[] = {
      {"ktGame_VELKO_UserData", R"({"cash": 12.5, "missonDay": )"},
      {"ktGame_VELKO_UserData", R"({"cash": "lots"})"},
      {"ktGame_VELKO_UserData", R"([1, 2])"},
      {"ktGame_VELKO_UserData", R"({"BoostNum": [4, 0, 1]})"},
      {"ktGame_VELKO_UserData", R"({"missonDay": 1e12})"},
      {"ktGame_VELKO_UserData_QuickRedPackData", R"({"timeNum": true})"},
      {"ktGame_VELKO_UserData_DayMissonData", R"([1])"},
      {"ktGame_VELKO_UserData_WalletDataList", R"([{"cashNum": "1.00"}])"},
      {"ktGame_VELKO_UserData_TixianDemoData", "garbage"},
      {"ktGame_VELKO_UserData_fuliData", "5"},
      {"ktGame_VLK_WorkData", R"({"WorkingPassID": {"a": 1}})"},
      {"ktGame_VLK_ShareData", R"({"showList": [{"key": 7}]})"},
      {"ktGame_VELKO_SigninData", R"({"Day": "1"})"},
      {"ktGame_VELKO_ADData", R"({"Ad_Strategy": [1, 0]})"},
      {"ktGame_VELKO_HrAdData", "nul"},
      {"ktGame_VELKO_Rate", R"({"delNum": [3]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    // Several cases use the same key, so each needs empty prefs. A backup left by the case before
    // would otherwise be mistaken for its own.
    fresh();
    prefs->setString(c.key, c.text);
    LogCapture log;
    ASSERT_NO_THROW(load());
    EXPECT_EQ(stored(std::string(c.key) + "_unreadable"), c.text);
    // The damaged text has moved to the backup key, and the record's own key already holds the
    // defaults again.
    EXPECT_EQ(stored(c.key), firstStartTexts.at(c.key));
    EXPECT_NE(log.text().find(c.key), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("error"), std::string::npos) << log.text();
    // The next start finds a sound record and keeps the first backup.
    LogCapture quiet;
    // The defaults written by the first start must themselves be readable, or this start would log
    // again and could overwrite the backup.
    restart();
    EXPECT_EQ(quiet.text(), "");
    EXPECT_EQ(stored(std::string(c.key) + "_unreadable"), c.text);
  }
}

TEST_F(RecordStores, TierListsOfTheWrongLengthAreReplacedByZeros) {
  // Ten entries where eleven are expected. The whole list is replaced, so the two flags set to 1
  // are lost as well and not carried over.
  prefs->setString("ktGame_VELKO_UserData_TixianDemoData",
                   R"([{"ID":1},{"ID":1},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0}])");
  prefs->setString("ktGame_VELKO_UserData_IECashOut", R"([{"ID":1},{"ID":0},{"ID":1}])");
  load();
  EXPECT_EQ(stored("ktGame_VELKO_UserData_TixianDemoData"), firstStartTexts.at("ktGame_VELKO_UserData_TixianDemoData"));
  EXPECT_EQ(ktGameTixianData::getMyTixianData(0), 0);
  EXPECT_EQ(KtGameIECashOutData::GetCashOutData(2), 1);

  // Valid ids run from 0 to 10. An id just outside either end reads as -1, which sets it apart
  // from a tier not yet completed.
  const std::pair<int, int> tixian[] = {{-1, -1}, {0, 0}, {10, 0}, {11, -1}};
  for (auto [id, flag] : tixian) EXPECT_EQ(ktGameTixianData::getMyTixianData(id), flag) << id;
  ktGameTixianData::TixianComPlete(10);
  ktGameTixianData::TixianComPlete(11);
  EXPECT_EQ(ktGameTixianData::getMyTixianData(10), 1);
  EXPECT_EQ(KtGameIECashOutData::GetCashOutData(3), -1);
  // Id 3 is past the end of the three entries and must change nothing. The seeded flags 1, 0, 1
  // become 1, 1, 1 through id 1 alone, and the list keeps its length.
  KtGameIECashOutData::TixianComPlete(3);
  KtGameIECashOutData::TixianComPlete(1);
  restart();
  EXPECT_EQ(ktGameTixianData::getMyTixianData(10), 1);
  EXPECT_EQ(KtGameIECashOutData::GetCashOutData(1), 1);
  EXPECT_EQ(stored("ktGame_VELKO_UserData_IECashOut"), R"([{"ID":1},{"ID":1},{"ID":1}])");
}

// load() is deliberately not called. Getters must give zeros and changes must be dropped, since
// writing at this point would put an empty record over the player's stored one.
TEST_F(RecordStores, BeforeLoadingTheUserRecordReadsAsEmptyAndIgnoresChanges) {
  EXPECT_FALSE(ktGameData::hasUserData());
  EXPECT_EQ(ktGameData::getMissonSpeed(), 0);
  EXPECT_EQ(ktGameData::getCash(), 0.f);
  ktGameData::addCash(5.f);
  ktGameData::addMissonSpeed(10);
  EXPECT_EQ(ktGameData::getCash(), 0.f);
  EXPECT_EQ(ktGameData::getMissonSpeed(), 0);
  EXPECT_FALSE(prefs->hasKey("ktGame_VELKO_UserData"));
}

}  // namespace
