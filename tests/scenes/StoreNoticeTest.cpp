// What the game makes of a store it cannot read or cannot write, through the level scene a
// player meets: a damaged user record rebuilt from the intact history without a second
// newcomer gift, and a store that keeps nothing paying nothing, each said on screen.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "core/Texts.h"
#include "economy/CashCredit.h"
#include "economy/WalletHistory.h"
#include "engine/ui/Text.h"
#include "scenes/RecordStores.h"
#include "scenes/StoreNotice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PopupLaunch.h"
#include "tests/support/SceneStart.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kSecond = 60;  // frames

// One start of the level scene on a data folder that outlives it, in the second wallet variant
// unless told.
struct Start : SceneStart {
  explicit Start(const std::filesystem::path& dataDir, const std::string& variant = "WalletWindowMenu2")
      : SceneStart(dataDir, variant) {}
  std::string tips() { return PopupLaunch::tipsShown(*engine); }
  std::string inLanguage(const char* text) { return Texts::of(*engine).inLanguage(text); }
  Player& data() { return Player::of(*engine); }
  const std::vector<WalletEntry>& history() { return WalletHistory::of(*engine).myWalleData(); }
};

// A player past the first start: the newcomer packet, three red packets and a paid cash-out.
void playAWhile(const std::filesystem::path& dataDir) {
  Start s(dataDir);
  engine::Engine& e = *s.engine;
  e.prefs().transaction([&] {
    CashCredit::credit(e, 5.f, "interactiveWalletData");
    for (int i = 0; i < Player::kGuidePastStart; ++i) s.data().addNewPlayerGuide();
  });
  for (int i = 0; i < 3; ++i) CashCredit::credit(e, 0.25f, "Bubble red envelope");
  WalletHistory::of(e).addWalletData({-0.53f, "Cash out", "2024-03-05 10:00:00"});
}

// Writes the user record's row straight into the closed file; `value` is SQL for its text column.
void damageUserRecord(const std::filesystem::path& dataDir, const std::string& value) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  const std::string sql = "UPDATE prefs SET tval = " + value + " WHERE key = 'ktGame_VELKO_UserData'";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  ASSERT_EQ(sqlite3_changes(db), 1);
  sqlite3_close(db);
}

std::string sqlText(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

}  // namespace

// However the user record is damaged, the next start keeps it aside, takes the balance from the
// intact history by the wallet's rule, counts the player past the first start, says so once on
// screen, and pays no second newcomer packet.
TEST(StoreNotice, ADamagedUserRecordIsRebuiltFromTheHistoryWithoutASecondGift) {
  const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
  struct Case {
    const char* damage;
    std::string value;
    const char* variant = "WalletWindowMenu2";
    float balance = 5.75f;  // the English wallet leaves a cash-out on the balance
  } cases[] = {
      {"NaN", sqlText(R"({"newPlayerGuide":9,"cash":NaN})")},
      {"1e999", sqlText(R"({"newPlayerGuide":9,"cash":1e999})")},
      {"a text", sqlText(R"({"newPlayerGuide":9,"cash":"9.395"})")},
      {"null", sqlText(R"({"newPlayerGuide":9,"cash":null})")},
      {"-1e9", sqlText(R"({"newPlayerGuide":9,"cash":-1e9})")},
      {"beyond the cap", sqlText(R"({"newPlayerGuide":9,"cash":1e7})")},
      {"a blob", "X'7B2263617368223A31327D'"},
      {"nested a million deep", sqlText(deep)},
      {"the e-mail wallet", sqlText(R"({"cash":"x"})"), "WalletWindow_ie", 5.22f},  // its cash-outs leave the balance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    TempDir dir;
    playAWhile(dir.path());
    damageUserRecord(dir.path(), c.value);

    LogCapture log;
    Start next(dir.path(), c.variant);
    EXPECT_FALSE(next.packetOpen());
    EXPECT_FLOAT_EQ(next.data().getCash(), c.balance);
    EXPECT_EQ(next.data().getNewPlayerGuide(), Player::kGuidePastStart);
    EXPECT_EQ(next.history().size(), 5u) << "the history is as it was";
    EXPECT_TRUE(next.engine->prefs().hasKey("ktGame_VELKO_UserData_unreadable") ||
                next.engine->prefs().stored("ktGame_VELKO_UserData_unreadable").index() == 2)
        << "the damaged record is kept aside";
    EXPECT_NE(log.text().find("rebuilt from the wallet history"), std::string::npos) << log.text();
    const std::string notice = next.inLanguage(StoreNotice::kRebuilt);
    EXPECT_NE(notice, "");
    EXPECT_NE(next.tips().find(notice), std::string::npos) << next.tips();

    // Said once: the next level's scene and the next start are quiet, with the rebuilt record.
    next.engine->loadScene("game");
    next.engine->runFrames(kSecond / 2);
    EXPECT_EQ(next.tips().find(notice), std::string::npos) << next.tips();
    next.engine.reset();
    Start again(dir.path(), c.variant);
    EXPECT_FALSE(again.packetOpen());
    EXPECT_FLOAT_EQ(again.data().getCash(), c.balance);
    EXPECT_EQ(again.tips().find(notice), std::string::npos) << again.tips();
  }
}

// A damaged record without a history left is a new player's: the packet opens, once, and the
// notice still says the record was damaged.
TEST(StoreNotice, ADamagedRecordWithoutAHistoryStartsANewPlayer) {
  TempDir dir;
  Start(dir.path()).engine.reset();
  damageUserRecord(dir.path(), sqlText(R"({"cash":null})"));
  Start next(dir.path());
  EXPECT_TRUE(next.packetOpen());
  EXPECT_EQ(next.data().getNewPlayerGuide(), 0);
  EXPECT_FLOAT_EQ(next.data().getCash(), 0.f);
  EXPECT_NE(next.tips().find(next.inLanguage(StoreNotice::kRebuilt)), std::string::npos) << next.tips();
}

// A data folder the game cannot write to: the level is played, the notice says nothing is
// kept, and nothing is paid, neither the newcomer packet nor a red packet.
TEST(StoreNotice, AStoreThatKeepsNothingSaysSoAndPaysNothing) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "prefs.sqlite");  // where the file belongs: no store can open
  Start s(dir.path());
  ASSERT_FALSE(s.engine->prefs().persistent());
  EXPECT_FALSE(s.data().paysCash());
  EXPECT_FALSE(s.packetOpen());
  const std::string notice = s.inLanguage(StoreNotice::kNotStored);
  EXPECT_NE(s.tips().find(notice), std::string::npos) << s.tips();
  CashCredit::credit(*s.engine, 0.25f, "Bubble red envelope");
  EXPECT_FLOAT_EQ(s.data().getCash(), 0.f);
  EXPECT_TRUE(s.history().empty());
  // Once a run: the next level's scene says it no more.
  s.engine->runFrames(kSecond * 4);
  s.engine->loadScene("game");
  s.engine->runFrames(kSecond / 2);
  EXPECT_EQ(s.tips().find(notice), std::string::npos) << s.tips();
}
