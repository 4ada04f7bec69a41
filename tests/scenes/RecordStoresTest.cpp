/*
 * Checks how the game's stores move between memory and the stored preferences: the defaults of a
 * first start, a full round trip over a restart, the level counters, and entries that are
 * incomplete, damaged or of the wrong kind. Tests put texts or raw rows under a key, call load()
 * or restart(), and then compare both the objects in memory and what is stored. Changes made
 * directly on a record reach the preferences only through a save, which writeAll does for every
 * store. Resources with fewer level files are swapped in before a restart, as the number of levels
 * depends on them.
 */
#include <gtest/gtest.h>

#include <map>

#include "bridge/AdStrategy.h"
#include "bridge/InterstitialPacing.h"
#include "daily/DailySignin.h"
#include "daily/LuckyWheel.h"
#include "daily/NewcomerMissions.h"
#include "economy/DailyAllowance.h"
#include "economy/MissionActivity.h"
#include "economy/PaidTiers.h"
#include "economy/WalletHistory.h"
#include "engine/Resources.h"
#include "field/LevelData.h"
#include "flow/RateUsStore.h"
#include "share/ShareStore.h"
#include "tests/support/StoreLaunch.h"
#include "wallet/CheckInStore.h"

namespace {

// Compared as whole texts, so the order of the keys and the form of the numbers count: 0.0 for a
// real, 0 for an integer. "NowData" fixes the date on which the fixture must start. The wallet
// history is left out on purpose, and startText turns that gap into "<absent>".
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

// What the first start leaves under a key; the wallet history has no rows then.
std::string startText(const std::string& key) {
  // "<absent>" is also what stored() gives for a key that is not there, so callers compare the two
  // without a special case.
  auto it = firstStartTexts.find(key);
  return it == firstStartTexts.end() ? "<absent>" : it->second;
}

// Writes every store back from memory.
void writeAll(engine::Engine& e) {
  // The twelve keys of firstStartTexts and the wallet history each have their save here. A store
  // left out would keep its old text, and the round-trip test would pass for it without having
  // compared anything.
  Player::of(e).save();
  DailyAllowance::quickRedPack(e).save();
  MissionActivity::of(e).save();
  WalletHistory::of(e).save();
  PaidTiers::cashOut(e).save();
  PaidTiers::email(e).save();
  DailyAllowance::timedBonus(e).save();
  WorkStore::of(e).save();
  ShareStore::of(e).save();
  CheckInStore::of(e).save();
  AdStrategy::of(e).save();
  InterstitialPacing::of(e).save();
  RateUsStore::of(e).save();
}

using RecordStores = StoreLaunch;

TEST_F(RecordStores, FirstStartWritesEveryRecordWithItsDefaultsInKeyOrder) {
  load();
  for (const auto& [key, text] : firstStartTexts) EXPECT_EQ(stored(key), text) << key;
  // The wallet history is stored one row an entry: none yet.
  EXPECT_EQ(stored("ktGame_VELKO_UserData_WalletDataList"), "<absent>");
  // The fallback of -1 cannot be mistaken for a stored level, so this also shows that the entry
  // was written.
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel", -1), 1);
  EXPECT_EQ(prefs->getInt("VELKO_ShowLevel", -1), 1);
  // This key holds the day stamp, which loading the stores does not write.
  EXPECT_FALSE(prefs->hasKey("ktGame_VELKO_BaiscSettingData"));
  EXPECT_EQ(data().showLevel, 1);
  EXPECT_EQ(data().myUserInfo().nickName, "游客");
  EXPECT_FALSE(data().checkHaveLogin());
}

TEST_F(RecordStores, ARestartReadsEveryRecordBackFieldForField) {
  load();
  // Every store gets values that differ from its defaults, so a field lost on the way shows up as
  // a changed text.
  data().saveUserInfo({"oid-1", "INV42", "http://h/1.png", "Ana"});
  data().addCash(12.345f);
  data().addBoostNum(0, 4);
  data().addBoostNum(2, 1);
  newcomerMissions::claim(*engine, 1, 2);
  luckyWheel::claimBox(*engine, 7);
  data().addFloatingRedPacks(3);
  dailySignin::signToday(*engine);
  // Assigns straight to the record and saves nothing, as do the direct record changes below;
  // writeAll has to follow before the texts are taken.
  DailyAllowance::quickRedPack(eng()).record() = {2, 41.25f};
  // 0.1f has no exact binary form, so this also checks that a real number gives the same text
  // after being written, read and written again.
  DailyAllowance::timedBonus(eng()).record() = {1, 0.1f};
  MissionActivity::of(eng()).addDay_MissionData("shipin");
  WalletHistory::of(eng()).addWalletData({0.07f, "转盘红包", "2024-03-05 10:00:00"});
  PaidTiers::cashOut(eng()).CashOutComplete(3);
  PaidTiers::email(eng()).CashOutComplete(2);
  work().OnlineTime = 75.f;
  work().AddWaitTime = 120.5f;
  work().record().finishedJobs = {2, 0};
  work().AddMissionProgress(3, 2);
  work().AddMissionProgress(1, 1);
  ShareStore::of(eng()).checkShow_ShareNews({{"", "Bo", 1, "u-1"}});
  CheckInStore::of(eng()).signinCompete();
  AdStrategy::of(eng()).record().strategy = {1, 1, 0};
  AdStrategy::of(eng()).record().strategyLength = 3;
  InterstitialPacing::of(eng()).countGood();
  RateUsStore::of(eng()).record() = {1, 1};
  // Brings the stored texts level with memory before they are copied.
  writeAll(eng());

  std::map<std::string, std::string> before;
  for (const auto& [key, text] : firstStartTexts) before[key] = stored(key);
  restart();
  // The second write comes from what the restart read. Without it the texts would be the untouched
  // ones from before and the comparison would prove nothing about reading.
  writeAll(eng());
  for (const auto& [key, text] : before) EXPECT_EQ(stored(key), text) << key;

  EXPECT_FLOAT_EQ(data().getCash(), 12.345f);
  EXPECT_EQ(data().myUserInfo().inviteCode, "INV42");
  EXPECT_TRUE(newcomerMissions::claimed(*engine, 1, 2));
  // The wallet history is not among the compared keys, so its entry is checked here.
  EXPECT_EQ(WalletHistory::of(eng()).myWalleData().at(0).label, "转盘红包");
  EXPECT_EQ(work().GetMissionProgressList(3), 2);
  EXPECT_TRUE(ShareStore::of(eng()).isAnnounced("u-1"));
  // Guards the comparison above: had the changes never reached the record, its text would be the
  // default one both times and still match.
  EXPECT_NE(before.at("ktGame_VELKO_UserData"), firstStartTexts.at("ktGame_VELKO_UserData"));
}

TEST_F(RecordStores, StoredBoostCountsLoadAndWriteBackInTheSameForm) {
  // Only two of the record's keys are stored; the rest must be filled in on loading.
  prefs->setString("ktGame_VELKO_UserData", R"({"cash":3.5,"BoostNum":[{"num":4},{"num":0},{"num":1}]})");
  load();
  EXPECT_EQ(data().getBoostNum(0), 4);
  EXPECT_EQ(data().getBoostNum(1), 0);
  EXPECT_EQ(data().getBoostNum(2), 1);
  // Loading reads the counts but does not change their stored form; only the save below writes
  // them again.
  EXPECT_EQ(storedJson("ktGame_VELKO_UserData")["BoostNum"].dump(), R"([{"num":4},{"num":0},{"num":1}])")
      << "the stored text is left as it was";
  data().save();
  EXPECT_EQ(storedJson("ktGame_VELKO_UserData")["BoostNum"].dump(), R"([{"num":4},{"num":0},{"num":1}])");
  // Keys that were missing take their defaults.
  EXPECT_EQ(data().myUserInfo().nickName, "游客");
  // Two tickets is the default "QuanNum" of a first start.
  EXPECT_EQ(luckyWheel::tickets(*engine), 2);
  EXPECT_EQ(data().record().signin.signinDay, 1);
}

TEST_F(RecordStores, AShortStoredBoostListStillHoldsEveryBoost) {
  prefs->setString("ktGame_VELKO_UserData", R"({"BoostNum":[{"num":4}]})");
  // The stored list has one entry, but index 2 must be usable: it reads as 0, refuses to be spent
  // and can be added to.
  load();
  EXPECT_EQ(data().getBoostNum(0), 4);
  EXPECT_EQ(data().getBoostNum(2), 0);
  EXPECT_FALSE(data().useBoostNum(2));
  data().addBoostNum(2, 1);
  EXPECT_EQ(data().getBoostNum(2), 1);
}

TEST_F(RecordStores, APresentSigninObjectReadsItsMissingKeysAsZero) {
  prefs->setString("ktGame_VELKO_UserData", R"({"mysigninData":{"isPass":1}})");
  load();
  // The default day of 1 holds only when the whole sign-in object is missing, as in the test with
  // the stored boost counts. Once the object is there, a missing "signinDay" reads as 0.
  EXPECT_EQ(data().record().signin.signinDay, 0);
  EXPECT_EQ(data().record().signin.signedToday, 1);
}

TEST_F(RecordStores, LevelCounterLoadRule) {
  struct Case {
    // An open level of 101 is the endless one and says nothing about how far the player got, so
    // the shown level decides: 101 with 37 gives 37. For a numbered level the larger counts: 100
    // with 3 gives 100.
    int open, show, expected;
  };
  // The larger of the two is the frontier: an open level chosen for a replay is smaller.
  for (const Case& c : {Case{101, 37, 37}, Case{12, 40, 40}, Case{100, 3, 100}, Case{5, 1, 5}}) {
    // The same preferences are used for every case; both counters are overwritten each time, so
    // nothing is left from the case before.
    prefs->setInt("VELKO_OpenLevel", c.open);
    prefs->setInt("VELKO_ShowLevel", c.show);
    load();
    EXPECT_EQ(data().showLevel, c.expected) << c.open << "/" << c.show;
  }
}

// The resources of a release with the level files 1 to 12 and the endless level only.
struct TwelveLevelFiles {
  TempDir dir;
  TwelveLevelFiles() {
    // Works on a copy, so the removals do not touch the resources the other tests use.
    std::filesystem::copy(engine::Resources::defaultRoot(), dir.path(), std::filesystem::copy_options::recursive);
    for (int level = 13; level <= 100; ++level) std::filesystem::remove(dir.path() / "Levels" / std::to_string(level));
  }
};

TEST_F(RecordStores, WithTwelveLevelFilesEveryLevelFromThirteenOnPlaysTheEndlessOne) {
  TwelveLevelFiles twelve;
  // Takes effect with the next start, so it has to be set before restart().
  resourcesDir = twelve.dir.path();
  restart();
  EXPECT_EQ(data().numberedLevels(), 12);
  // Each win opens the next numbered level, so after level 11 the open level is 12.
  for (int level = 1; level <= 11; ++level) data().levelWon(level);
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 12);
  data().levelWon(12);
  EXPECT_EQ(data().showLevel, 13);
  // Level 13 has no file here, so the level to play becomes 101 while the shown number goes on to
  // 13. From then on the two counters differ, and numberOf(101) gives the shown one.
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 101);
  EXPECT_EQ(prefs->getInt("VELKO_ShowLevel"), 13);
  EXPECT_EQ(data().numberOf(101), 13);
  restart();
  EXPECT_EQ(data().showLevel, 13);
  // A win on the endless level moves only the shown number, from 13 to 14; there is still no file
  // to open.
  data().levelWon(101);
  EXPECT_EQ(data().showLevel, 14);
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 101);
  EXPECT_EQ(data().openLevelFor(12), 12);
  EXPECT_EQ(data().openLevelFor(13), 101);
}

TEST_F(RecordStores, EveryNumberedLevelFileIsPlayedBeforeTheEndlessOne) {
  load();
  // With the full resources the endless level comes after level 100, so only there do the open and
  // the shown level part.
  EXPECT_EQ(data().numberedLevels(), 100);
  for (int level = 1; level <= 12; ++level) data().levelWon(level);
  EXPECT_EQ(data().showLevel, 13);
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 13);
  for (int level = 13; level <= 99; ++level) data().levelWon(level);
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 100);
  EXPECT_EQ(data().numberOf(100), 100);
  data().levelWon(100);
  EXPECT_EQ(data().showLevel, 101);
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 101);
  EXPECT_EQ(data().numberOf(101), 101);
  data().levelWon(101);
  EXPECT_EQ(data().showLevel, 102);
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 101);
}

// A store of the twelve-level release stood on the endless level from 13 on: it loads as it did
// and plays the endless level once more, and the next win goes on to the numbered file.
TEST_F(RecordStores, AnOldStoreOnTheEndlessLevelLoadsAsBeforeAndMovesOnToTheNumberedFiles) {
  prefs->setInt("VELKO_OpenLevel", 101);
  prefs->setInt("VELKO_ShowLevel", 37);
  load();
  EXPECT_EQ(data().showLevel, 37);
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 101);
  EXPECT_EQ(data().numberOf(101), 37);
  // The shown level goes from 37 to 38. Level 38 has a file now, so the open level leaves 101 and
  // becomes 38, where with twelve files it would have stayed.
  data().levelWon(101);
  EXPECT_EQ(data().showLevel, 38);
  EXPECT_EQ(prefs->getInt("VELKO_OpenLevel"), 38);
}

TEST_F(RecordStores, TheNumberedLevelsEndAtTheFirstMissingFile) {
  TwelveLevelFiles files;
  // Levels 7 to 12 are still there, but counting stops at the gap: five numbered levels, and level
  // 6 already leads to 101.
  std::filesystem::remove(files.dir.path() / "Levels" / "6");
  resourcesDir = files.dir.path();
  restart();
  EXPECT_EQ(data().numberedLevels(), 5);
  EXPECT_EQ(data().openLevelFor(6), 101);
}

TEST_F(RecordStores, ADamagedRecordIsKeptAsideAndTheStoreStartsFromItsDefaults) {
  struct Case {
    const char* key;
    const char* text;
  };
  // The cases cover a text cut short, a field of the wrong type, a wrong outermost type, list
  // entries of the wrong form and a number too large for an integer. One bad field is enough to
  // set the whole record aside; the sound fields beside it are not used.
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
    // Clears what the case before left, since several cases share a key and a backup from one
    // would be found by the next.
    fresh();
    prefs->setString(c.key, c.text);
    LogCapture log;
    // Unreadable JSON must not leave the loading as an exception: the game still has to start.
    ASSERT_NO_THROW(load());
    // The backup is the exact text, so nothing the player had is lost when the defaults take over
    // the key.
    EXPECT_EQ(stored(std::string(c.key) + "_unreadable"), c.text);
    EXPECT_EQ(stored(c.key), startText(c.key));
    EXPECT_NE(log.text().find(c.key), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("error"), std::string::npos) << log.text();
    // The next start finds a sound record and keeps the first backup.
    LogCapture quiet;
    restart();
    // An empty log shows that the defaults written by the first load are read without complaint.
    EXPECT_EQ(quiet.text(), "");
    EXPECT_EQ(stored(std::string(c.key) + "_unreadable"), c.text);
  }
}

// An integer, a real, a blob or NULL where a JSON text belongs: the entry is moved aside as it
// is, with an error in the log, before the defaults go over its key.
TEST_F(RecordStores, AnEntryOfAnotherKindIsKeptAsItIsBeforeTheDefaultsGoOverIt) {
  struct Case {
    const char* key;
    const char* columns;  // kind, ival, fval, tval
    const char* says;
  } cases[] = {
      {"ktGame_VELKO_UserData", "0, 12, NULL, NULL", "the integer 12"},
      {"ktGame_VELKO_UserData", "1, 1095237632, 12.5, NULL", "the real number 12.5"},  // 12.5f, bits and value
      {"ktGame_VELKO_UserData", "2, NULL, NULL, X'7B2263617368223A31322E357D'", "a blob of 13 bytes"},
      {"ktGame_VELKO_UserData", "2, NULL, NULL, NULL", "holding NULL"},
      {"ktGame_VELKO_UserData_WalletDataList", "2, NULL, NULL, X'5B5D'", "a blob of 2 bytes"},
      {"ktGame_VELKO_ADData", "9, 1, NULL, NULL", "unknown kind 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.columns);
    fresh();
    storeRaw(c.key, c.columns);
    // Taken from the database before loading, so the kept row is compared column by column in its
    // stored form, not with the SQL that made it.
    const std::string row = rawRow(c.key);
    const std::string backup = std::string(c.key) + "_unreadable";
    LogCapture log;
    load();
    EXPECT_EQ(rawRow(backup), row);
    EXPECT_EQ(stored(c.key), startText(c.key));
    EXPECT_NE(log.text().find("error stored record " + std::string(c.key) + " is unreadable"), std::string::npos)
        << log.text();
    // The message also says what was found in place of the text, so each kind has its own wording.
    EXPECT_NE(log.text().find(c.says), std::string::npos) << log.text();
    // The next start reads the sound record and leaves the kept row alone.
    restart();
    EXPECT_EQ(rawRow(backup), row);
    // A second backup would be looked for under this name; there is none, as the second start
    // finds nothing wrong.
    EXPECT_EQ(rawRow(backup + "_2"), "<absent>");
  }
}

// Whole numbers stored as reals are read; what cannot be read is kept aside, and the open level
// comes back from the shown level where that one is sound.
TEST_F(RecordStores, AnOpenLevelOfAnotherKindIsReadWhereItCanBeAndKeptAsideWhereNot) {
  // The open level is rebuilt from the shown one. 1099511627776 is 2 to the power of 40 and does
  // not fit in 32 bits: with 115 shown, past the hundred numbered levels, it becomes 101; with 15
  // shown it becomes 15. Where neither can be read, both start at 1.
  struct Case {
    const char* open;  // kind, ival, fval, tval
    const char* shown;
    int showLevel;
    int openLevel;
    bool keptAside;
  } cases[] = {
      {"1, 1088421888, 7.0, NULL", "0, 7, NULL, NULL", 7, 7, false},          // 7.0f: read as 7
      {"1, 1089470464, 7.5, NULL", "0, 7, NULL, NULL", 7, 7, true},           // 7.5f
      {"0, 1099511627776, NULL, NULL", "0, 115, NULL, NULL", 115, 101, true},  // beyond 32 bits
      {"0, 1099511627776, NULL, NULL", "0, 15, NULL, NULL", 15, 15, true},
      {"0, 7.5, NULL, NULL", "0, 3, NULL, NULL", 3, 3, true},                // a real in the integer column
      {"2, NULL, NULL, '7'", "2, NULL, NULL, 'x'", 1, 1, true},              // texts: nothing to go on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.open) + " / " + c.shown);
    fresh();
    storeRaw("VELKO_OpenLevel", c.open);
    storeRaw("VELKO_ShowLevel", c.shown);
    const std::string row = rawRow("VELKO_OpenLevel");
    LogCapture log;
    load();
    EXPECT_EQ(data().showLevel, c.showLevel);
    // Whatever kind the entry had, it is an integer row afterwards, the other columns NULL.
    EXPECT_EQ(rawRow("VELKO_OpenLevel"), "0|" + std::to_string(c.openLevel) + "|NULL|NULL");
    EXPECT_EQ(LevelData::of(eng()).OpenLevel(), c.openLevel);
    EXPECT_EQ(rawRow("VELKO_OpenLevel_unreadable"), c.keptAside ? row : "<absent>");
    // The log names the key even for 7.0, which can be read; only an entry that had to be kept
    // aside counts as an error.
    EXPECT_NE(log.text().find("VELKO_OpenLevel"), std::string::npos) << log.text();
    EXPECT_EQ(log.errors() > 0, c.keptAside) << log.text();
  }
}

TEST_F(RecordStores, TierListsOfTheWrongLengthAreReplacedByZeros) {
  // Ten entries where eleven belong: the whole list is replaced, and the two tiers marked as paid
  // are lost with it. The other list has its right length of three and keeps its marks.
  prefs->setString("ktGame_VELKO_UserData_TixianDemoData",
                   R"([{"ID":1},{"ID":1},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0},{"ID":0}])");
  prefs->setString("ktGame_VELKO_UserData_IECashOut", R"([{"ID":1},{"ID":0},{"ID":1}])");
  load();
  EXPECT_EQ(stored("ktGame_VELKO_UserData_TixianDemoData"), firstStartTexts.at("ktGame_VELKO_UserData_TixianDemoData"));
  EXPECT_EQ(PaidTiers::cashOut(eng()).GetCashOutData(0), 0);
  EXPECT_EQ(PaidTiers::email(eng()).GetCashOutData(2), 1);

  // -1 is for an id outside the list and differs from 0, a tier not yet paid. The last valid id is
  // 10.
  const std::pair<int, int> cashOut[] = {{-1, -1}, {0, 0}, {10, 0}, {11, -1}};
  for (auto [id, flag] : cashOut) EXPECT_EQ(PaidTiers::cashOut(eng()).GetCashOutData(id), flag) << id;
  PaidTiers::cashOut(eng()).CashOutComplete(10);
  // An id past the end is ignored; it does not make the list longer.
  PaidTiers::cashOut(eng()).CashOutComplete(11);
  EXPECT_EQ(PaidTiers::cashOut(eng()).GetCashOutData(10), 1);
  EXPECT_EQ(PaidTiers::email(eng()).GetCashOutData(3), -1);
  PaidTiers::email(eng()).CashOutComplete(3);
  PaidTiers::email(eng()).CashOutComplete(1);
  restart();
  EXPECT_EQ(PaidTiers::cashOut(eng()).GetCashOutData(10), 1);
  EXPECT_EQ(PaidTiers::email(eng()).GetCashOutData(1), 1);
  // Ids 0 and 2 were stored as paid and id 1 was added. The text still has three entries, so
  // completing id 3 left no trace.
  EXPECT_EQ(stored("ktGame_VELKO_UserData_IECashOut"), R"([{"ID":1},{"ID":1},{"ID":1}])");
}

TEST_F(RecordStores, BeforeLoadingTheUserRecordReadsAsEmptyAndIgnoresChanges) {
  // No load() has run at this point, so there is no record to read or change.
  EXPECT_FALSE(data().hasUserData());
  EXPECT_EQ(newcomerMissions::progress(*engine), 0);
  EXPECT_EQ(data().getCash(), 0.f);
  data().addCash(5.f);
  newcomerMissions::addProgress(*engine, 10);
  EXPECT_EQ(data().getCash(), 0.f);
  EXPECT_EQ(newcomerMissions::progress(*engine), 0);
  // Nothing was written either, so a later load would still find a first start and not a
  // half-filled record.
  EXPECT_FALSE(prefs->hasKey("ktGame_VELKO_UserData"));
}

}  // namespace
