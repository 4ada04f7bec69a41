#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "economy/CashCredit.h"
#include "economy/Player.h"
#include "economy/ServerBooks.h"
#include "engine/Prefs.h"
#include "server/GameStore.h"
#include "work/WorkStore.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/wallet/WalletLaunch.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kLogin =
    R"({"code":0,"data":{"user_info":{"openid":"host-openid","nickname":"Ana"},)"
    R"("login":{"kind":"guest","id":"guest1","secret":"s3cr3t"}}})";

struct BooksServer {
  ServerProcess server{ServerSetup{.args = {"--books", PELLARO_SOURCE_RESOURCES "/Wallet/ledgerRules.json"}}};
  WalletLaunch::Options options() {
    return {.variant = "WalletWindowMenu2", .netUrl = server.baseUrl(), .signingKey = server.secrets().signingKey};
  }
};

// A player on a device of its own, logged in through the host's guest login.
void logIn(WalletLaunch& w) {
  w.host->answerWith("wxLogin", "LoginCallBack", kLogin);
  w.logIn();
  ASSERT_TRUE(w.runUntil([&] { return ServerBooks::of(w.eng()).hasSession(); }));
}

bool drained(WalletLaunch& w) {
  return w.runUntil([&] { return ServerBooks::of(w.eng()).queue().empty(); });
}

TEST(BooksWallet, CreditsReachTheBooksOnceAndANewDeviceGetsTheMoneyBack) {
  BooksServer s;
  TempDir first, second;
  std::string openid;
  {
    WalletLaunch w(first.path(), s.options());
    // Credits before the login wait in the queue, written with the credit itself.
    CashCredit::credit(w.eng(), 1.2f, "Clearance red envelope");
    CashCredit::credit(w.eng(), 0.005f, "Bubble red envelope");
    const Json queued = Json::parse(w.eng().prefs().getString("ktGame_VELKO_CreditQueue"));
    ASSERT_EQ(queued["queue"].size(), 2u);
    EXPECT_EQ(queued["queue"][0]["mills"], 1200);
    EXPECT_EQ(queued["queue"][1]["type"], "Bubble red envelope");

    logIn(w);
    openid = Player::of(w.eng()).myUserInfo().openid;
    EXPECT_NE(openid, "host-openid") << "the server's account, not the host's";
    EXPECT_EQ(openid.size(), 32u);
    // One the tables cannot pay is refused and kept marked; the player sees the credit as before.
    CashCredit::credit(w.eng(), 9.f, "Clearance red envelope");
    ASSERT_TRUE(drained(w));
    ASSERT_EQ(ServerBooks::of(w.eng()).refused().size(), 1u);
    EXPECT_EQ(ServerBooks::of(w.eng()).refused()[0].reason, "more than this credit pays at the balance");
    EXPECT_FLOAT_EQ(Player::of(w.eng()).getCash(), 10.205f);

    // The server forgets the session: the next credit waits, the game logs in again by itself
    // and the credit reaches the books.
    GameStore(s.server.db()).write([&](GameStore::Tx& tx) { tx.endSessions("Pellaro", openid); });
    CashCredit::credit(w.eng(), 0.005f, "Bubble red envelope");
    ASSERT_TRUE(w.runUntil([&] { return ServerBooks::of(w.eng()).hasSession() && ServerBooks::of(w.eng()).queue().empty(); }));
  }
  {
    // A reinstall: an empty store whose first packet comes before the login, the same host login.
    WalletLaunch w(second.path(), s.options());
    CashCredit::credit(w.eng(), 0.5f, "Clearance red envelope");
    logIn(w);
    EXPECT_EQ(Player::of(w.eng()).myUserInfo().openid, openid);
    EXPECT_FLOAT_EQ(Player::of(w.eng()).getCash(), 1.71f) << "the device's own packet and what the books held";
    ASSERT_EQ(w.history().size(), 4u);
    EXPECT_FLOAT_EQ(w.history()[0].amount, 0.5f);
    EXPECT_EQ(w.history()[1].label, "Clearance red envelope");
    EXPECT_FLOAT_EQ(w.history()[3].amount, 0.005f);
    ASSERT_TRUE(drained(w));
    // Logging in again brings nothing twice.
    logIn(w);
    EXPECT_FLOAT_EQ(Player::of(w.eng()).getCash(), 1.71f);
    EXPECT_EQ(w.history().size(), 4u);
  }
  // The books hold both devices' credits, and not the refused one.
  GameStore books(s.server.db());
  EXPECT_EQ(books.read([&](GameStore::Tx& tx) { return tx.balanceMills("Pellaro", openid); }), 1710);
}

// A refused credit stays in the history, marked on its own entry (stored, and read back by the
// next start), and the history window says "not counted" beside it and nowhere else.
TEST(BooksWallet, ARefusedCreditIsMarkedOnItsHistoryEntryAndShownQuietly) {
  BooksServer s;
  TempDir dir;
  {
    WalletLaunch w(dir.path(), s.options());
    logIn(w);
    CashCredit::credit(w.eng(), 0.005f, "Bubble red envelope");
    CashCredit::credit(w.eng(), 9.f, "Clearance red envelope");
    CashCredit::credit(w.eng(), 0.005f, "Bubble red envelope");
    ASSERT_TRUE(drained(w));
    ASSERT_EQ(w.history().size(), 3u);
    EXPECT_EQ(w.history()[1].notCounted, "more than this credit pays at the balance");
    EXPECT_TRUE(w.history()[0].notCounted.empty());
    EXPECT_TRUE(w.history()[2].notCounted.empty());
    EXPECT_EQ(w.history()[1].entryId, ServerBooks::of(w.eng()).refused()[0].entryId);
    EXPECT_FLOAT_EQ(w.data().getCash(), 9.01f) << "the player's own balance is left as it was";

    // The stored form: the added keys only where they say something, the old ones unchanged.
    const auto stored = w.eng().prefs().rowsText("ktGame_VELKO_UserData_WalletDataList");
    ASSERT_TRUE(stored);
    const Json rows = Json::parse(*stored);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]["notCounted"], "more than this credit pays at the balance");
    EXPECT_EQ(rows[1]["cashNum"], 9);
    EXPECT_EQ(rows[1]["type"], "Clearance red envelope");
    EXPECT_FALSE(rows[0].contains("notCounted"));
    EXPECT_EQ(rows[0]["entryId"], w.history()[0].entryId);
  }
  WalletLaunch::Options shown = s.options();
  shown.beforeScene = [](engine::Engine& e) { GameSettings::of(e).language = "en-US"; };
  WalletLaunch w(dir.path(), shown);
  ASSERT_EQ(w.history().size(), 3u);
  EXPECT_EQ(w.history()[1].notCounted, "more than this credit pays at the balance");
  w.openWallet();
  w.tap("WalletWindowMenu2/Panel/btnHistory");
  ASSERT_TRUE(w.shown("walletDataWindow"));
  const std::string row = "walletDataWindow/Panel/List/WalletDataItem";
  EXPECT_TRUE(w.shown(row + "1/lbNotCounted"));
  EXPECT_EQ(w.text(row + "1/lbNotCounted"), "not counted");
  EXPECT_EQ(w.text(row + "1/lbCash"), "+$9.00");
  EXPECT_FALSE(w.shown(row + "0/lbNotCounted"));
  EXPECT_FALSE(w.shown(row + "2/lbNotCounted"));
}

// Each credit tells the books the newcomer points and the work level the tiers rest on.
TEST(BooksWallet, CreditsReportTheGamesProgress) {
  BooksServer s;
  TempDir dir;
  WalletLaunch w(dir.path(), s.options());
  logIn(w);
  w.data().edit([](UserRecord& r) { r.missionProgress = 12; });
  const int level = WorkStore::of(w.eng()).getLevel();
  CashCredit::credit(w.eng(), 0.005f, "Bubble red envelope");
  ASSERT_TRUE(drained(w));
  const std::string openid = w.data().myUserInfo().openid;
  const LedgerFacts facts = GameStore(s.server.db()).read(
      [&](GameStore::Tx& tx) { return tx.ledgerFacts("Pellaro", openid, "Check-in reward"); });
  EXPECT_EQ(facts.missionPoints, 12);
  EXPECT_EQ(facts.workLevel, level);
}

TEST(BooksWallet, AnOldServerLeavesTheHostsAccountAndTheOldWay) {
  ServerProcess server;  // no books
  TempDir dir;
  WalletLaunch w(dir.path(), {.variant = "WalletWindowMenu2", .netUrl = server.baseUrl(),
                              .signingKey = server.secrets().signingKey});
  w.host->answerWith("wxLogin", "LoginCallBack", kLogin);
  w.logIn();
  w.run(30);
  EXPECT_FALSE(ServerBooks::of(w.eng()).hasSession());
  EXPECT_EQ(Player::of(w.eng()).myUserInfo().openid, "host-openid");
}

}  // namespace
