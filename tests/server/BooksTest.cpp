/*
 * Drives the server's money operations in process, handing JSON to GameOperations and reading the
 * answers and the ledger in the store. The Books fixture sets up a store with the game's tiers,
 * logs players in, fills their balance with credits and then asks for cash-outs or e-mail payouts.
 * Requests and asserts share one clock, `now`, which a test moves on by kDay to reach the next
 * server day. Amounts come in two units: credits and balances in mills (1000 to the dollar),
 * payouts in cents, so a payout of 1000 cents debits 10000 mills. The last two tests stand outside
 * the fixture: one holds the rules file against the game's own tables, the other runs the server
 * without books.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <nlohmann/json.hpp>

#include "core/CashSignature.h"
#include "core/VideoReceipt.h"
#include "economy/CashTables.h"
#include "server/Admin.h"
#include "server/GameOperations.h"
#include "server/GameStore.h"
#include "server/console/PayoutDecisions.h"
#include "tests/server/Engines.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

// Signs the cash-outs and e-mail requests of these tests and is handed to the server as well, so
// both sides compute the same signature.
constexpr const char* kKey = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
// Issues the video receipts. It differs from kKey, so a receipt and a cash-out signature are not
// made with the same key.
constexpr const char* kHostKey = "5e2f0c1d9a8b7c6d5e4f3a2b1c0d9e8f";
constexpr int64_t kDay = 24 * 3600 * 1000;
// Whole steps of kDay keep the hour at 09:00, so each step moves the server exactly one day on and
// never lands on a day's edge.
constexpr int64_t kStart = 1767225600000 + 9 * 3600 * 1000;  // 2026-01-01 09:00 UTC

// What a login hands out and the other requests send back. Both fields are empty when the login
// was refused, so tests look at `token.empty()`.
struct Session {
  std::string openid;
  std::string token;
};

// A store that keeps the books with the game's own rules, and serves the game's tiers.
class Books : public ::testing::TestWithParam<Engine> {
 protected:
  // The order matters: the operations are built on the store, and the tiers have to be in it
  // before a test asks for a cash-out. An engine without a database to run on skips the test
  // before anything is opened.
  void SetUp() override {
    const TestDatabase db = testDatabase(GetParam(), dir.path());
    if (db.where.empty()) GTEST_SKIP() << db.skipReason;
    where = db.where;
    store = std::make_unique<GameStore>(db.where);
    ::Books books{true, CreditRules::load(PELLARO_SOURCE_RESOURCES "/Wallet/ledgerRules.json")};
    // The clock is a lambda over `now`, read at the time of the call, so a test changes the
    // server's day by assigning to the member, without building the operations anew.
    ops = std::make_unique<GameOperations>(*store, ServerSecrets{kKey, "", kHostKey}, [this] { return now; },
                                           PayoutLimits{100, 100}, std::move(books));
    store->write([](GameStore::Tx& tx) {
      tx.addGame("Pellaro");
      for (int64_t cents : {30, 50, 100, 300, 1000, 2000, 3000, 8000})
        tx.saveTier({"Pellaro", "gameCash", std::to_string(cents), cents, 0});
      // The position gives the goods id: 83002 + i. So 83002 is 30 cents, 83009 (i = 7) is 100 and
      // 83010 (i = 8) is 200. Tests name the ids directly, and a new amount in the middle would
      // shift those after it.
      const int64_t second[] = {30, 50, 1500, 2000, 5000, 10000, 53, 100, 200};
      for (int i = 0; i < 9; ++i) tx.saveTier({"Pellaro", "userCash", std::to_string(83002 + i), second[i], 0});
    });
  }

  // Keeps the body only and drops the HTTP status. A test that needs the status calls `handle`
  // itself.
  Json call(const std::string& op, const Json& body) { return ops->handle(op, body.dump()).body; }

  // The same id with the default secret is the same guest, so a second call stands for another
  // device of that player.
  Session login(const std::string& id, const std::string& secret = "5ecret5ecret") {
    Json r = call("userLogin", {{"game", "Pellaro"}, {"os", 0}, {"channel", "tt"}, {"login_kind", "guest"},
                                {"login_id", id}, {"login_secret", secret}});
    if (r["code"] != 0) return {};
    return {r["data"]["openid"].get<std::string>(), r["data"]["token"].get<std::string>()};
  }

  // `mills` is thousandths of a dollar: 1000 is $1.00. A `timeMs` of 0 stands for the fixture's
  // clock; another value is the time the game claims, which may differ from the server's. The
  // fields of `report` go into the top level of the request, beside the entry's own.
  Json credit(const Session& s, const std::string& entryId, const std::string& type, int64_t mills,
              const std::string& receipt = "", int64_t timeMs = 0, const Json& report = Json::object()) {
    Json b = {{"openid", s.openid}, {"game", "Pellaro"}, {"channel", "tt"},   {"os", 0},
              {"token", s.token},   {"entry_id", entryId}, {"type", type}, {"mills", mills},
              {"time_ms", timeMs ? timeMs : now}, {"level", 3}};
    if (!receipt.empty()) b["receipt"] = receipt;
    b.update(report);
    return call("userCredit", b);
  }
  // An entry the rules refuse can still be answered with code 0, so both values count. The code is
  // looked at first, so the data of an answer with another code is never asked for.
  bool accepted(const Json& answer) { return answer["code"] == 0 && answer["data"]["accepted"] == true; }

  // `goodsId` chooses the operation: with one it is userCash and the id is signed too, without one
  // it is gameCash. The token and the report are not among the values signed.
  Json cash(const Session& s, int64_t cents, const std::optional<std::string>& goodsId = std::nullopt,
            const Json& report = Json::object()) {
    Json b = {{"openid", s.openid}, {"game", "Pellaro"}, {"channel", "tt"}, {"os", 0}, {"amount", cents}};
    b.update(report);
    // Set after the report is merged in, as are the signature and the token, so a report cannot
    // replace any of the three.
    if (goodsId) b["goods_id"] = *goodsId;
    b["sign"] = CashSignature::sign(cents, "Pellaro", s.openid, goodsId, kKey);
    b["token"] = s.token;
    return call(goodsId ? "userCash" : "gameCash", b);
  }
  // Another `key` yields a request that is complete but wrongly signed. The order id is what tells
  // a retry from a new request, and it is not part of the signature.
  Json email(const Session& s, int64_t cents, const std::string& orderId, const std::string& key = kKey) {
    return call("userEmail", {{"game", "Pellaro"}, {"os", 0}, {"email", "p@example.com"}, {"amount", cents},
                              {"order_id", orderId}, {"openid", s.openid}, {"token", s.token},
                              {"sign", CashSignature::sign(cents, "Pellaro", s.openid, std::nullopt, key)}});
  }
  // Every reading also checks the books' invariant, so each test that calls this or `earn` checks
  // it along the way. The check is an EXPECT, so the balance is still returned when it fails.
  int64_t balance(const Session& s) {
    // The balance kept on the account is the sum of its accepted entries.
    return store->read([&](GameStore::Tx& tx) {
      int64_t sum = 0;
      for (const LedgerEntry& e : tx.ledger("Pellaro", s.openid)) sum += e.accepted ? e.mills : 0;
      const int64_t kept = tx.balanceMills("Pellaro", s.openid);
      EXPECT_EQ(kept, sum);
      return kept;
    });
  }
  // Credits of $1.00 each until `mills` are in the books.
  void earn(const Session& s, int64_t mills, const std::string& prefix = "e") {
    // The target is a balance, not an amount to add: an account at 1000 mills asked for 10000 gets
    // nine credits. It cannot go past 80000 by much, as from there on a $1.00 red packet is
    // refused. A failed ASSERT ends only this helper, and the calling test runs on.
    for (int64_t i = 0; balance(s) < mills; ++i) ASSERT_TRUE(accepted(credit(s, prefix + std::to_string(i), "Clearance red envelope", 1000)));
  }

  // `pellaro-server admin --db <the store> ARGS...`, run here: its exit code and what it printed.
  std::pair<int, std::string> admin(const std::vector<std::string>& args) {
    CLI::App app;
    AdminCommand command;
    defineAdminCommands(app, command);
    // The command gets the database the fixture's store works on, so it sees what the test has
    // written there. Arguments CLI11 cannot parse throw, which fails the test instead of giving an
    // exit code.
    std::vector<std::string> argv = {"--db", where};
    argv.insert(argv.end(), args.begin(), args.end());
    std::reverse(argv.begin(), argv.end());  // CLI11 takes them last first
    app.parse(argv);
    std::ostringstream out, err;
    const int code = runAdmin(command, out, err);
    return {code, out.str() + err.str()};
  }

  // Members are destroyed in reverse order: the operations go before the store they refer to, and
  // the folder goes last, after the store in it is closed. Keep `dir` first and `ops` after
  // `store`.
  TempDir dir;
  std::string where;
  int64_t now = kStart;
  std::unique_ptr<GameStore> store;
  std::unique_ptr<GameOperations> ops;
};
PELLARO_ENGINES(Books);

TEST_P(Books, FreshAccountsAskingForEveryTierGetNothing) {
  // The mint: fresh logins, every tier, correctly signed and with their own sessions, no play.
  int refused = 0;
  for (int i = 0; i < 20; ++i) {
    const Session s = login("mint" + std::to_string(i));
    ASSERT_FALSE(s.token.empty());
    for (int64_t cents : {30, 50, 100, 300, 1000, 2000, 3000, 8000}) refused += cash(s, cents)["code"] != 0;
    const int64_t second[] = {30, 50, 1500, 2000, 5000, 10000, 53, 100, 200};
    for (int t = 0; t < 9; ++t) refused += cash(s, second[t], std::to_string(83002 + t))["code"] != 0;
    for (int64_t cents : {int64_t(53), int64_t(1000), int64_t(2000), int64_t(2147483647)}) refused += email(s, cents, "m" + std::to_string(cents))["code"] != 0;
  }
  // Each account asks 8 + 9 + 4 = 21 times, so all 420 requests have to be refused. The store is
  // then read as well, since a refusal must leave no withdrawal or e-mail request behind.
  EXPECT_EQ(refused, 20 * 21);
  store->read([](GameStore::Tx& tx) {
    EXPECT_TRUE(tx.withdrawals("Pellaro", "").empty());
    EXPECT_TRUE(tx.emailRequests("Pellaro").empty());
  });
  // An account the server never made, or a session that is not the account's, is not paid.
  const Session s = login("someone");
  // With $5.00 in the books the 30 cents asked for are covered, so the -20 answers below come from
  // the session and not from a short balance.
  earn(s, 5000);
  EXPECT_EQ(cash({"f00d", s.token}, 30)["code"], -20);
  EXPECT_EQ(cash({s.openid, "forged"}, 30)["code"], -20);
  // This token is a real one, but of another account: a session counts only together with its own
  // openid.
  EXPECT_EQ(cash({s.openid, login("other").token}, 30)["code"], -20);
  EXPECT_EQ(credit({s.openid, "forged"}, "x1", "Clearance red envelope", 1000)["code"], -20);
}

TEST_P(Books, ALoginFindsItsAccountAndItsBooks) {
  const Session first = login("guest1");
  ASSERT_EQ(first.openid.size(), 32u);
  EXPECT_TRUE(login("guest1", "wrong").token.empty()) << "another secret is not this guest";
  ASSERT_TRUE(accepted(credit(first, "d1-1", "Clearance red envelope", 1200)));
  ASSERT_TRUE(accepted(credit(first, "d1-2", "Check-in reward", 1000)));
  // The refused entry is kept out of what a later login gets: the balance is 1200 + 1000 = 2200,
  // and the history has two entries.
  EXPECT_FALSE(accepted(credit(first, "d1-3", "Clearance red envelope", 99000)));

  // A new device logs in to the same account and gets the balance and the accepted history.
  Json again = call("userLogin", {{"game", "Pellaro"}, {"os", 0}, {"channel", "tt"}, {"login_kind", "guest"},
                                  {"login_id", "guest1"}, {"login_secret", "5ecret5ecret"}});
  ASSERT_EQ(again["code"], 0);
  EXPECT_EQ(again["data"]["openid"], first.openid);
  EXPECT_NE(again["data"]["token"], first.token);
  EXPECT_EQ(again["data"]["balance_mills"], 2200);
  ASSERT_EQ(again["data"]["history"].size(), 2u);
  EXPECT_EQ(again["data"]["history"][0]["entry_id"], "d1-1");
  EXPECT_EQ(again["data"]["history"][1]["type"], "Check-in reward");

  // Blocked by the admin: no login, no credit, no payment.
  store->write([&](GameStore::Tx& tx) {
    // The account is read, changed and saved within one write transaction, so its other fields are
    // stored back as they were.
    Account a = *tx.findAccount("Pellaro", first.openid);
    a.blocked = true;
    tx.saveAccount(a);
  });
  EXPECT_TRUE(login("guest1").token.empty());
  // The code is -21 rather than -20, so a game can tell a blocked account from a session that does
  // not hold.
  EXPECT_EQ(credit(first, "d1-4", "Clearance red envelope", 1000)["code"], -21);
  EXPECT_EQ(cash(first, 30)["code"], -21);
}

TEST_P(Books, CreditsAreCheckedAgainstTheTablesAndTheServersDay) {
  const Session s = login("player");
  struct Case {
    const char* type;
    int64_t mills;
    bool accepted;
  } cases[] = {
      {"Clearance red envelope", 1400, true},   // the top of the red-packet table under $80
      {"Clearance red envelope", 1410, false},  // above it
      {"转盘红包", 4000, true},                 // a wheel prize doubled by a video
      {"转盘红包", 4010, false},
      {"Check-in reward", 5000, true},
      {"Check-in reward", 1000, false},  // the day's one check-in was paid
      {"Made-up bonus", 10, false},
      {"Bubble red envelope", 5, true},
      {"Bubble red envelope", -5, true},  // a debit only takes
  };
  // The cases share one account and run in order: the second check-in is refused because the first
  // was paid. The number also makes the entry ids, so c0 is an accepted entry and c1 a refused
  // one, which the retries below rely on.
  int n = 0;
  for (const Case& c : cases) {
    const Json answer = credit(s, "c" + std::to_string(n++), c.type, c.mills);
    EXPECT_EQ(accepted(answer), c.accepted) << c.type << " " << c.mills << ": " << answer.dump();
  }
  // The same entry again (a retry) gets its first decision and is counted once.
  const int64_t before = balance(s);
  // The retries carry 1 mill, which the table's limit would let through. That c1 is still refused
  // shows that the id decides and the amount sent again is not weighed.
  EXPECT_FALSE(accepted(credit(s, "c1", "Clearance red envelope", 1)));
  EXPECT_TRUE(accepted(credit(s, "c0", "Clearance red envelope", 1)));
  EXPECT_EQ(balance(s), before);

  // The bracket is the one of the balance in the books: from $80 on a red packet is at most $0.50.
  earn(s, 80000);
  // The cases left 1400 + 4000 + 5000 = 10400 mills, and steps of 1000 end at 80400, inside the
  // top bracket. There 510 is over the limit and 500 is just on it.
  EXPECT_FALSE(accepted(credit(s, "b1", "Clearance red envelope", 510)));
  EXPECT_TRUE(accepted(credit(s, "b2", "Clearance red envelope", 500)));

  // The next server day pays a check-in again, whatever time the game says.
  now += kDay;
  // The entry is dated kStart, the day whose check-in was already paid, and is accepted all the
  // same because the server's own clock has moved on.
  EXPECT_TRUE(accepted(credit(s, "n1", "Check-in reward", 1000, "", kStart)));
}

TEST_P(Books, AVideoReceiptIsTheHostsAndPaysOnce) {
  const Session s = login("viewer");
  const std::string receipt = VideoReceipt::issue("Pellaro", kHostKey, now);
  // The table test has this amount accepted without a receipt, so the refusals that follow come
  // from the receipts and not from the 4000 mills.
  EXPECT_TRUE(accepted(credit(s, "v1", "转盘红包", 4000, receipt)));
  // A new entry id with the used receipt. Under the old id it would be a retry and get its first,
  // accepting decision.
  const Json replay = credit(s, "v2", "转盘红包", 4000, receipt);
  EXPECT_FALSE(accepted(replay));
  EXPECT_EQ(replay["data"]["reason"], "the video receipt paid before");
  EXPECT_FALSE(accepted(credit(s, "v3", "转盘红包", 4000, VideoReceipt::issue("Pellaro", "not the host", now))));
  EXPECT_FALSE(accepted(credit(s, "v4", "转盘红包", 4000, VideoReceipt::issue("OtherGame", kHostKey, now))));
  std::string tampered = VideoReceipt::issue("Pellaro", kHostKey, now);
  // The first character becomes 'a', or 'b' if it was 'a' already, so the receipt is changed
  // whatever it began with.
  tampered[0] = tampered[0] == 'a' ? 'b' : 'a';
  EXPECT_FALSE(accepted(credit(s, "v5", "转盘红包", 4000, tampered)));
  EXPECT_EQ(balance(s), 4000);
}

TEST_P(Books, CashOutsArePaidFromTheBooks) {
  const Session s = login("earner");
  EXPECT_EQ(cash(s, 1000)["msg"], "The current balance is insufficient to cash out");
  earn(s, 12000);
  EXPECT_EQ(cash(s, 1000)["code"], 0);
  EXPECT_EQ(balance(s), 2000) << "the payment is debited";
  // The remaining 2000 mills would not cover this tier either, yet the answer is -15: a tier
  // already paid is reported ahead of a short balance.
  EXPECT_EQ(cash(s, 1000)["code"], -15) << "paid once";
  EXPECT_EQ(cash(s, 3000)["msg"], "The current balance is insufficient to cash out");
  // The first-day tier needs a second server day of play.
  EXPECT_EQ(cash(s, 30)["msg"], "Come back tomorrow to cash out");
  now += kDay;
  // Moving the clock is not enough by itself in this test: the credit gives the account an entry
  // on the second day, which makes it a day of play. The 300 mills of the tier were covered
  // before, too.
  ASSERT_TRUE(accepted(credit(s, "day2", "Clearance red envelope", 1000)));
  EXPECT_EQ(cash(s, 30)["code"], 0);
  store->read([&](GameStore::Tx& tx) {
    std::vector<LedgerEntry> ledger = tx.ledger("Pellaro", s.openid);
    int payments = 0;
    for (const LedgerEntry& e : ledger) payments += e.type == "cash_out";
    EXPECT_EQ(payments, 2);
  });
}

// The newcomer and wallet-level tiers hold by the progress the game reported, kept within what
// the tables allow; a game that reports none is held to the balance alone, as before.
TEST_P(Books, NewcomerAndLevelTiersHoldByTheReportedProgressWithinTheTables) {
  const Session old = login("old-game");
  earn(old, 25000, "o");
  // 25000 mills cover both tiers, and no request of this account carries mission_points or
  // work_level, so neither tier holds it back.
  EXPECT_EQ(cash(old, 50)["code"], 0) << "a game without the report";
  EXPECT_EQ(cash(old, 300)["code"], 0);

  const Session s = login("reporter");
  // Day one: all the newcomer points and a level past the table's top are claimed; the books
  // keep the first mission day's 20 points and the table's level 20.
  ASSERT_TRUE(accepted(credit(s, "r0", "Clearance red envelope", 1000, "", 0, {{"mission_points", 120}, {"work_level", 99}})));
  // The first id here, r0, is already in the books, so it is answered with its first decision and
  // adds nothing. The credits r1 to r24 then bring the balance from 1000 to 25000.
  earn(s, 25000, "r");
  Json refused = cash(s, 50);
  // A short balance has the code -14 as well, so the message has to be checked to see that the
  // points, 20 of the 35 needed, were the reason.
  EXPECT_EQ(refused["code"], -14);
  EXPECT_EQ(refused["msg"], "新手豪礼进度不够哦！");
  EXPECT_EQ(cash(s, 2000)["code"], 0) << "level 19 is within the table";
  // The second server day allows 36 points: the 35-point tier pays, the 100-point one not.
  now += kDay;
  // The report says 40 points and the books keep 36, the most the second day allows. That reaches
  // 35.
  ASSERT_TRUE(accepted(credit(s, "d2", "Clearance red envelope", 1000, "", 0, {{"mission_points", 40}})));
  EXPECT_EQ(cash(s, 50)["code"], 0);
  // 5500 mills are left (25000 - 20000 + 1000 - 500) and the tier takes 1000, so only the points
  // can refuse it.
  EXPECT_EQ(cash(s, 100)["msg"], "新手豪礼进度不够哦！");

  // A cash-out's own report counts, and a lower report never lowers what the books keep.
  const Session w = login("worker");
  earn(w, 5000, "w");
  ASSERT_TRUE(accepted(credit(w, "l1", "Clearance red envelope", 1000, "", 0, {{"work_level", 1}})));
  // The refusal names the level the books hold, which lets the test see what a report changed: 1
  // here, and 2 after the next cash-out's own report.
  EXPECT_EQ(cash(w, 100, "83009")["msg"], "Required wallet lv.2(current lv.1)");
  EXPECT_EQ(cash(w, 300)["msg"], "钱包等级不足！");
  EXPECT_EQ(cash(w, 100, "83009", Json{{"work_level", 2}})["code"], 0);
  // The request reports level 0, but the message still says lv.2, because the books keep the
  // highest level reported.
  EXPECT_EQ(cash(w, 200, "83010", Json{{"work_level", 0}})["msg"], "Required wallet lv.3(current lv.2)");
}

// What an operator's script reads: every entry with its status and reason, and the balance.
TEST_P(Books, TheAdminLedgerPrintsAnAccountsBooks) {
  const Session s = login("shown");
  ASSERT_TRUE(accepted(credit(s, "a1", "Clearance red envelope", 1000)));
  ASSERT_FALSE(accepted(credit(s, "a2", "Clearance red envelope", 9000)));
  ASSERT_FALSE(accepted(credit(s, "a3", "Made-up envelope", 10)));
  // The account stands at 1000 after a1, so nine more credits follow, and the $10.00 cash-out
  // takes the balance to exactly 0. The refused a2 and a3 stay in the ledger with their reasons.
  earn(s, 10000);
  ASSERT_EQ(cash(s, 1000)["code"], 0);

  const auto [code, out] = admin({"ledger", "--openid", s.openid});
  ASSERT_EQ(code, 0) << out;
  const Json books = Json::parse(out);
  EXPECT_EQ(books["openid"], s.openid);
  EXPECT_EQ(books["balance_mills"], balance(s));
  const Json& entries = books["entries"];
  // An ASSERT, because the lines below index into the list, and reading past the end of a const
  // array is undefined in this JSON library.
  ASSERT_GE(entries.size(), 4u);
  EXPECT_EQ(entries[0]["entry_id"], "a1");
  EXPECT_EQ(entries[0]["status"], "accepted");
  EXPECT_EQ(entries[0]["mills"], 1000);
  EXPECT_FALSE(entries[0].contains("reason"));
  EXPECT_EQ(entries[1]["status"], "refused");
  EXPECT_EQ(entries[1]["reason"], "more than this credit pays at the balance");
  EXPECT_EQ(entries[2]["reason"], "unknown credit type");
  EXPECT_EQ(entries.back()["type"], "cash_out");
  EXPECT_EQ(entries.back()["mills"], -10000);
  int64_t sum = 0;
  for (const Json& e : entries) sum += e["status"] == "accepted" ? e["mills"].get<int64_t>() : 0;
  EXPECT_EQ(sum, books["balance_mills"]) << "the printed entries add up to the printed balance";

  const auto [unknownCode, unknown] = admin({"ledger", "--openid", "nobody"});
  EXPECT_EQ(unknownCode, 1);
  EXPECT_NE(unknown.find("no account nobody in game Pellaro"), std::string::npos) << unknown;
}

TEST_P(Books, OfflineClockFarmingPaysNoCheckInTier) {
  const Session s = login("farmer");
  earn(s, 20000);
  // Fifteen check-ins the game dated a day apart, all reaching the server on one day.
  int accepted_ = 0;
  // The dates the game sends run over fifteen days while `now` stands still, so the server sees
  // fifteen check-ins on one day and takes the first.
  for (int d = 0; d < 15; ++d) accepted_ += accepted(credit(s, "f" + std::to_string(d), "Check-in reward", 1000, "", kStart + d * kDay));
  EXPECT_EQ(accepted_, 1);
  // The balance is 21000 mills, and the dearest of the three tiers takes 15000, so the -14 is
  // about check-in days and not about money.
  for (int t = 0; t < 3; ++t) {
    const Json answer = cash(s, std::array<int64_t, 3>{30, 50, 1500}[t], std::to_string(83002 + t));
    EXPECT_EQ(answer["code"], -14) << answer.dump();
  }
  // Checked in on a second server day: the first check-in tier is paid.
  now += kDay;
  ASSERT_TRUE(accepted(credit(s, "g1", "Check-in reward", 1000)));
  // Two check-ins on two server days are in the books now: enough for the first tier, too few for
  // the second, which asks for 5.
  EXPECT_EQ(cash(s, 30, std::string("83002"))["code"], 0);
  EXPECT_EQ(cash(s, 50, std::string("83003"))["msg"], "Check in 5 days");
}

TEST_P(Books, AnEmailPayoutIsSignedCoveredAndDebitedWhenFiled) {
  const Session s = login("mailer");
  earn(s, 15000);
  EXPECT_EQ(email(s, 1000, "o1", "0000")["code"], -12) << "unsigned";
  // 2000 cents are 20000 mills against the 15000 in the books.
  EXPECT_EQ(email(s, 2000, "o2")["code"], -14) << "not covered";
  const Json filed = email(s, 1000, "o3");
  ASSERT_EQ(filed["code"], 0) << filed.dump();
  EXPECT_EQ(balance(s), 5000);
  // With 5000 mills left the request is not covered either, but the known order id is recognised
  // first. The same amount under a new id, o4, gets the -14.
  EXPECT_EQ(email(s, 1000, "o3")["code"], -15) << "a retry is not filed twice";
  EXPECT_EQ(email(s, 1000, "o4")["code"], -14) << "the debit counts";
  store->read([&](GameStore::Tx& tx) {
    const auto requests = tx.emailRequests("Pellaro");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].openid, s.openid);
    // The debit's entry id is built from the request's id, which ties the two records together.
    // The refund of a refused payout is named the same way, with its own prefix.
    const auto debit = tx.findLedgerEntry("Pellaro", s.openid, "email_payout:" + std::to_string(requests[0].id));
    ASSERT_TRUE(debit);
    EXPECT_EQ(debit->mills, -10000);
  });
}

// An operator's refusal gives the filing's debit back to the books, once; a payment keeps it.
TEST_P(Books, ARefusedEmailPayoutComesBackToTheBooksOnce) {
  const Session s = login("refused");
  // Exactly what the two requests take, 10000 + 5000, so whatever is in the balance afterwards has
  // come back through a refund.
  earn(s, 15000);
  ASSERT_EQ(email(s, 1000, "r1")["code"], 0);
  ASSERT_EQ(email(s, 500, "r2")["code"], 0);
  EXPECT_EQ(balance(s), 0);
  std::vector<int64_t> ids;
  store->read([&](GameStore::Tx& tx) {
    // The order counts: ids[0] has to be the $10.00 request and ids[1] the $5.00 one, or the
    // refunded amount checked below would be wrong.
    for (const EmailRequest& r : tx.emailRequests("Pellaro")) ids.push_back(r.id);
  });
  ASSERT_EQ(ids.size(), 2u);
  using Outcome = PayoutDecisionResult::Outcome;
  // The flag after the id is the decision: false refuses, true pays. A second decision on the same
  // request changes nothing, so the refund is booked once.
  EXPECT_EQ(decidePayout(*store, {ids[0], false, "no such address", "ops"}, kStart).outcome, Outcome::Decided);
  EXPECT_EQ(decidePayout(*store, {ids[0], false, "again", "ops"}, kStart).outcome, Outcome::AlreadyDecided);
  EXPECT_EQ(decidePayout(*store, {ids[1], true, "bank-77", "ops"}, kStart).outcome, Outcome::Decided);
  EXPECT_EQ(balance(s), 10000) << "the refused $10 is back, the paid $5 stays paid";
  store->read([&](GameStore::Tx& tx) {
    const auto back = tx.findLedgerEntry("Pellaro", s.openid, "email_refund:" + std::to_string(ids[0]));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mills, 10000);
    EXPECT_FALSE(tx.findLedgerEntry("Pellaro", s.openid, "email_refund:" + std::to_string(ids[1])));
  });
}

TEST(BooksRules, TheServersTablesAreTheGames) {
  const CreditRules rules = CreditRules::load(PELLARO_SOURCE_RESOURCES "/Wallet/ledgerRules.json");
  const std::pair<const char*, const CashTable*> tables[] = {
      {"redPack", &redPackTable}, {"redPackSp", &redPackTableSp}, {"wheel", &wheelTable}, {"wheelSp", &wheelTableSp}};
  // Both ends of all five brackets are compared, so changing a table in the game without the
  // server's rules file fails here and names the table and bracket.
  for (const auto& [name, table] : tables)
    for (std::size_t b = 0; b < 5; ++b) {
      EXPECT_EQ(rules.tables.at(name)[b][0], table->brackets[b].low) << name << " bracket " << b;
      EXPECT_EQ(rules.tables.at(name)[b][1], table->brackets[b].high) << name << " bracket " << b;
    }
  // Rules that do not hold together throw while being read: here a table with a single bracket,
  // below a credit naming a table that is not there and a negative daily count.
  EXPECT_THROW(CreditRules::parse(R"({"tables":{"t":[[1,2]]}})"), std::runtime_error);
  EXPECT_THROW(CreditRules::parse(R"({"credits":{"x":{"tables":["none"]}}})"), std::runtime_error);
  EXPECT_THROW(CreditRules::parse(R"({"credits":{"x":{"per_day":-1,"max_mills":5}}})"), std::runtime_error);
  EXPECT_THROW(CreditRules::parse(R"({"tiers":[{"op":"gameCash","tier":"50","mission_points":35}]})"), std::runtime_error)
      << "a progress tier without the words of its refusal";
  EXPECT_THROW(CreditRules::parse(R"({"tiers":[{"op":"gameCash","tier":"300","work_level":8,"short_text":"x"}],)"
                                  R"("reported":{"work_level":5}})"),
               std::runtime_error)
      << "a tier no report within the bounds could reach";

  // What a report can claim is what the newcomer missions and the work table hold.
  std::map<int64_t, int64_t> pointsByDay;
  for (const auto& m : Json::parse(std::ifstream(PELLARO_SOURCE_RESOURCES "/missonData.json")))
    pointsByDay[m["day"].get<int64_t>()] += m["Activity"].get<int64_t>();
  std::vector<int64_t> days;
  // The map is sorted by day, so the sums come out in day order whatever the order of the missions
  // in the file. The comparison needs that, since the rules hold a plain list.
  for (const auto& [day, points] : pointsByDay) days.push_back(points);
  EXPECT_EQ(rules.reported.missionPointsByDay, days);
  int64_t top = 0;
  for (const auto& l : Json::parse(std::ifstream(PELLARO_SOURCE_RESOURCES "/WorkSys/json/walletLevel.json")))
    top = std::max(top, l["level"].get<int64_t>());
  // A game level added without raising this bound would be cut down in every report, and a tier
  // asking for it could not be reached.
  EXPECT_EQ(rules.reported.workLevel, top);
}

TEST(BooksOff, TheOldWayHasNoLoginAndPaysTheOldWay) {
  TempDir dir;
  GameStore store((dir.path() / "s.sqlite").string());
  store.write([](GameStore::Tx& tx) {
    tx.addGame("Pellaro");
    tx.saveTier({"Pellaro", "gameCash", "30", 30, 0});
  });
  // Built from the store and the keys alone, with no books passed, which is what switches login
  // and credits off: both operations answer 404.
  GameOperations ops(store, ServerSecrets{kKey, ""});
  EXPECT_EQ(ops.handle("userLogin", R"({"game":"Pellaro"})").status, 404);
  EXPECT_EQ(ops.handle("userCredit", R"({"game":"Pellaro"})").status, 404);
  Json b = {{"openid", "o1"}, {"game", "Pellaro"}, {"channel", "tt"}, {"os", 0}, {"amount", 30},
            {"sign", CashSignature::sign(30, "Pellaro", "o1", std::nullopt, kKey)}, {"token", "ignored"}};
  // No login made "o1" and its token means nothing, yet the signed request is paid. With books on,
  // an openid the server did not make gets -20.
  EXPECT_EQ(ops.handle("gameCash", b.dump()).code(), 0);
}

}  // namespace
