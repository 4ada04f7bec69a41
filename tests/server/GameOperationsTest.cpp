#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CashSignature.h"
#include "server/GameOperations.h"
#include "server/GameStore.h"
#include "tests/server/Engines.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kKey = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
constexpr const char* kPush = "0123456789abcdef0123456789abcdef";
constexpr int64_t kNow = 1767225600123;  // 2026-01-01 00:00:00.123 UTC

Json cashBody(const std::string& openid, int64_t amount, const std::string& key = kKey,
              const std::string& game = "Pellaro") {
  Json b;
  b["openid"] = openid;
  b["game"] = game;
  b["channel"] = "tt";
  b["os"] = 0;
  b["amount"] = amount;
  b["sign"] = CashSignature::sign(amount, game, openid, std::nullopt, key);
  return b;
}

Json userCashBody(const std::string& openid, int64_t amount, const std::string& goodsId) {
  Json b;
  b["openid"] = openid;
  b["game"] = "Pellaro";
  b["channel"] = "tt";
  b["os"] = 0;
  b["amount"] = amount;
  b["goods_id"] = goodsId;
  b["sign"] = CashSignature::sign(amount, "Pellaro", openid, goodsId, kKey);
  return b;
}

Json player(const std::string& openid, const std::string& game = "Pellaro") {
  return Json{{"openid", openid}, {"game", game}, {"channel", "tt"}, {"os", 0}};
}

Json emailBody(const std::string& email) { return Json{{"game", "Pellaro"}, {"os", 0}, {"email", email}}; }

// A store on the engine under test that serves "Pellaro" with a few tiers.
class GameOperationsTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    const TestDatabase db = testDatabase(GetParam(), dir.path());
    if (db.where.empty()) GTEST_SKIP() << db.skipReason;
    where = db.where;
    store = std::make_unique<GameStore>(db.where);
    ops = std::make_unique<GameOperations>(*store, ServerSecrets{kKey, kPush}, [] { return kNow; });
    store->write([](GameStore::Tx& tx) {
      tx.addGame("Pellaro");
      for (int64_t cents : {30, 50, 500}) tx.saveTier({"Pellaro", "gameCash", std::to_string(cents), cents, 0});
      tx.saveTier({"Pellaro", "userCash", "83002", 30, 0});
      tx.saveTier({"Pellaro", "userCash", "83003", 50, 0});
    });
  }

  Json call(const std::string& op, const Json& body, const std::string& remote = "") {
    return ops->handle(op, body.dump(), remote).body;
  }
  void addAccount(const std::string& openid, bool verified, int64_t videos = 0) {
    store->write([&](GameStore::Tx& tx) {
      Account a;
      a.game = "Pellaro";
      a.openid = openid;
      a.verified = verified;
      a.videos = videos;
      tx.saveAccount(a);
    });
  }
  std::vector<Withdrawal> paid(const std::string& openid = "") {
    return store->read([&](GameStore::Tx& tx) { return tx.withdrawals("Pellaro", openid); });
  }

  Json emailOrder(const std::string& email, int64_t amount, const std::string& orderId) {
    Json b = emailBody(email);
    b["amount"] = amount;
    if (!orderId.empty()) b["order_id"] = orderId;
    return b;
  }

  TempDir dir;
  std::string where;
  std::unique_ptr<GameStore> store;
  std::unique_ptr<GameOperations> ops;
};
PELLARO_ENGINES(GameOperationsTest);

TEST(CashSignature, TextFollowsTheFixedFieldOrder) {
  EXPECT_EQ(CashSignature::text(30, "Pellaro", "o1", std::nullopt, "K"), "amount=30&gameid=Pellaro&openid=o1&key=K");
  EXPECT_EQ(CashSignature::text(52, "Pellaro", "o1", std::string("83003"), "K"),
            "amount=52&gameid=Pellaro&goods_id=83003&openid=o1&key=K");
}

TEST(GameOperations, BadRequestsGetAnHttpErrorACodeAndAMessage) {
  TempDir dir;
  GameStore store((dir.path() / "s.sqlite").string());
  store.write([](GameStore::Tx& tx) { tx.addGame("Pellaro"); });
  GameOperations ops(store, ServerSecrets{kKey, kPush});
  Json cash = cashBody("o1", 30);
  struct Case {
    const char* op;
    std::string body;
    int status;
    int code;
  } cases[] = {
      {"gameSetting", "not json", 400, -1},
      {"gameSetting", "", 400, -1},
      {"gameSetting", "[1,2]", 400, -1},
      {"gameSetting", R"({"game":1,"os":0,"channel":"tt"})", 400, -2},
      {"gameSetting", R"({"os":0,"channel":"tt"})", 400, -2},
      {"gameSetting", R"({"game":"Pellaro","os":null,"channel":"tt"})", 400, -2},
      {"gameCash", [&] { Json c = cash; c.erase("sign"); return c.dump(); }(), 400, -2},
      {"gameCash", [&] { Json c = cash; c["amount"] = "30"; return c.dump(); }(), 400, -2},
      {"gameCash", [&] { Json c = cash; c["amount"] = 0.5; return c.dump(); }(), 400, -2},
      {"gameCash", [&] { Json c = cash; c["amount"] = 99999999999LL; return c.dump(); }(), 400, -2},
      {"gameCash", [&] { Json c = cash; c["os"] = "0"; return c.dump(); }(), 400, -2},
      {"userCash", [] { Json c = userCashBody("o1", 30, "83002"); c["goods_id"] = 83002; return c.dump(); }(), 400, -2},
      {"userCash", userCashBody("o1", 30, "83a2").dump(), 400, -2},
      {"userInvite", player("").dump(), 400, -2},
      {"userInfo", player(std::string(300, 'x')).dump(), 400, -2},
      {"userEmail", R"({"game":"Pellaro","os":0,"email":7})", 400, -2},
      {"userEmail", emailBody(std::string(250, 'a') + "@b.co").dump(), 400, -2},
      {"userEmail", R"({"game":"Pellaro","os":0,"email":"a@b.co","amount":30,"order_id":""})", 400, -2},
      {"userEmail", R"({"game":"Pellaro","os":0,"email":"a@b.co","amount":30,"order_id":"a b"})", 400, -2},
      {"userEmail", R"({"game":"Pellaro","os":0,"email":"a@b.co","amount":30,"order_id":7})", 400, -2},
      {"userEmail", Json{{"game", "Pellaro"}, {"os", 0}, {"email", "a@b.co"}, {"amount", 30}, {"order_id", std::string(65, 'f')}}.dump(), 400, -2},
      {"userDelete", R"({})", 404, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.body.substr(0, 80));
    Reply r = ops.handle(c.op, c.body);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body["code"], c.code);
    EXPECT_FALSE(r.body["msg"].get<std::string>().empty());
  }
}

TEST_P(GameOperationsTest, GameSettingAnswersTheServerTimeAndTheStoredSettings) {
  Json ask = {{"game", "Pellaro"}, {"os", 0}, {"channel", "tt"}};
  Json bare = call("gameSetting", ask);
  EXPECT_EQ(bare["code"], 0);
  EXPECT_EQ(bare["data"]["timestemp"], kNow);
  EXPECT_FALSE(bare["data"].contains("game_setting"));

  const Json setting = Json::parse(R"({"click_reward":3,"shoot_times_fullvideo":20,"video_switch":["1","0"]})");
  store->write([&](GameStore::Tx& tx) {
    tx.saveGameSetting("Pellaro", setting.dump());
    tx.addGame("Other");
  });
  EXPECT_EQ(call("gameSetting", ask)["data"]["game_setting"], setting);
  // Another game has its own settings.
  ask["game"] = "Other";
  EXPECT_FALSE(call("gameSetting", ask)["data"].contains("game_setting"));
}

TEST_P(GameOperationsTest, ForgedOrTamperedCashRequestsAreRefusedAndNotRecorded) {
  Json wrongKey = cashBody("o1", 30, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
  Json tampered = cashBody("o1", 30);
  tampered["amount"] = 50;  // signed for 30
  Json otherAccount = cashBody("o1", 30);
  otherAccount["openid"] = "o2";
  Json upper = cashBody("o1", 30);
  std::string s = upper["sign"];
  for (char& c : s) c = char(std::toupper(c));
  upper["sign"] = s;
  for (const Json& body : {wrongKey, tampered, otherAccount, upper}) {
    SCOPED_TRACE(body.dump());
    EXPECT_EQ(call("gameCash", body)["code"], -12);
  }
  EXPECT_TRUE(paid().empty());
  EXPECT_FALSE(store->read([](GameStore::Tx& tx) { return tx.findAccount("Pellaro", "o2"); }));
}

TEST_P(GameOperationsTest, ATierIsPaidOncePerAccountAndAReplayIsRefused) {
  Json first = call("gameCash", cashBody("o1", 30));
  ASSERT_EQ(first["code"], 0) << first.dump();
  EXPECT_EQ(first["data"]["amount"], 30);

  Json replay = call("gameCash", cashBody("o1", 30));
  EXPECT_EQ(replay["code"], -15);
  EXPECT_FALSE(replay["msg"].get<std::string>().empty());

  EXPECT_EQ(call("gameCash", cashBody("o1", 50))["code"], 0);  // another tier
  EXPECT_EQ(call("gameCash", cashBody("o2", 30))["code"], 0);  // another account
  EXPECT_EQ(call("userCash", userCashBody("o1", 30, "83002"))["code"], 0);
  EXPECT_EQ(call("userCash", userCashBody("o1", 30, "83002"))["code"], -15);
  EXPECT_EQ(call("userCash", userCashBody("o1", 50, "83003"))["code"], 0);

  auto mine = paid("o1");
  ASSERT_EQ(mine.size(), 4u);
  EXPECT_EQ(mine[2].op, "userCash");
  EXPECT_EQ(mine[2].goodsId, "83002");
  EXPECT_EQ(mine[0].createdMs, kNow);
  EXPECT_LT(mine[0].id, mine[1].id);
}

// Refusals of well-formed requests answer HTTP 200: the game's client takes any other status for
// a failed transfer and would not show the player why.
TEST_P(GameOperationsTest, RefusalsOfTheServerRulesCarryTheirCodesWithStatus200) {
  addAccount("noid", false);
  addAccount("watcher", true, 3);
  store->write([](GameStore::Tx& tx) { tx.saveTier({"Pellaro", "userCash", "53001", 300, 10}); });
  call("gameCash", cashBody("watcher", 50));
  struct Case {
    const char* op;
    Json body;
    int code;
  } cases[] = {
      {"gameCash", cashBody("o1", 30, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"), -12},
      {"gameCash", cashBody("noid", 30), -17},
      {"gameCash", cashBody("watcher", 31), -14},                  // not a tier
      {"gameCash", cashBody("watcher", 0), -14},                   // not an amount
      {"gameCash", cashBody("watcher", -30), -14},
      {"userCash", userCashBody("watcher", 31, "83002"), -14},     // the amount of another tier
      {"userCash", userCashBody("watcher", 30, "83999"), -14},
      {"userCash", userCashBody("watcher", 300, "53001"), -19},
      {"gameCash", cashBody("watcher", 50), -15},
      {"gameCash", cashBody("watcher", 30, kKey, "pellaro"), -7},  // a game not served
      {"userEmail", emailBody("not an address"), -14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    Reply r = ops->handle(c.op, c.body.dump());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.code(), c.code);
    EXPECT_FALSE(r.body["msg"].get<std::string>().empty());
  }
  EXPECT_NE(call("gameCash", cashBody("noid", 30))["msg"].get<std::string>().find("V2"), std::string::npos);
  Json videos = call("userCash", userCashBody("watcher", 300, "53001"));
  EXPECT_EQ(videos["data"], Json::parse(R"({"finish":3,"need":10})"));

  addAccount("watcher", true, 10);
  EXPECT_EQ(call("userCash", userCashBody("watcher", 300, "53001"))["code"], 0);
  // Paid is reported before anything else once the tier is paid.
  EXPECT_EQ(call("userCash", userCashBody("watcher", 300, "53001"))["code"], -15);
}

// A game without tiers pays nothing, however the request is signed; so does an operation the
// game lists no tiers for.
TEST_P(GameOperationsTest, NoTierNoPayment) {
  store->write([](GameStore::Tx& tx) {
    tx.removeTiers("Pellaro", "gameCash");
    tx.addGame("Bare");
  });
  EXPECT_EQ(call("gameCash", cashBody("stranger", 2147483647))["code"], -14);
  EXPECT_EQ(call("gameCash", cashBody("o1", 30))["code"], -14);
  EXPECT_EQ(call("gameCash", cashBody("o1", 30, kKey, "Bare"))["code"], -14);
  EXPECT_EQ(call("userCash", userCashBody("o1", 30, "83002"))["code"], 0);  // userCash still lists its tiers
  EXPECT_EQ(paid().size(), 1u);
}

// Requests for a game the server is not set up for are refused, whatever their spelling; an
// account that is unverified in the served game gains nothing under another name.
TEST_P(GameOperationsTest, OnlyTheGamesServedAreServed) {
  addAccount("noid", false);
  struct Case {
    std::string game;
    int status;
    int code;
  } names[] = {{"pellaro", 200, -7}, {"Pellaro ", 200, -7}, {"PELLARO", 200, -7}, {std::string("Pellaro\0", 8), 400, -2}};
  for (const Case& n : names) {
    SCOPED_TRACE(n.game);
    Json setting = {{"game", n.game}, {"os", 0}, {"channel", "tt"}};
    Json email = {{"game", n.game}, {"os", 0}, {"email", "ana@example.com"}};
    std::pair<const char*, Json> requests[] = {
        {"gameCash", cashBody("noid", 999, kKey, n.game)}, {"gameCash", cashBody("o1", 30, kKey, n.game)},
        {"gameSetting", setting},                          {"userInvite", player("o1", n.game)},
        {"userInfo", player("o1", n.game)},                {"userEmail", email},
    };
    for (const auto& [op, body] : requests) {
      Reply r = ops->handle(op, body.dump());
      EXPECT_EQ(r.status, n.status) << op;
      EXPECT_EQ(r.code(), n.code) << op;
    }
  }
  EXPECT_TRUE(paid().empty());
  EXPECT_TRUE(store->read([](GameStore::Tx& tx) { return tx.emailRequests("pellaro"); }).empty());
  EXPECT_FALSE(store->read([](GameStore::Tx& tx) { return tx.findAccount("pellaro", "o1"); }));
}

// The signed text joins the fields with "&" and "=": a field holding them could turn one signed
// request into another. A captured userCash replayed as gameCash with the game
// "Pellaro&goods_id=83002" signs the same text.
TEST_P(GameOperationsTest, SignedFieldsCannotHoldTheSeparators) {
  store->write([](GameStore::Tx& tx) {
    tx.addGame("Pellaro&goods_id=83002");  // even a game set up with such a name is not reachable
    tx.saveTier({"Pellaro&goods_id=83002", "gameCash", "30", 30, 0});
  });
  const Json captured = userCashBody("o1", 30, "83002");
  ASSERT_EQ(call("userCash", captured)["code"], 0);
  Json replayed = captured;
  replayed.erase("goods_id");
  replayed["game"] = "Pellaro&goods_id=83002";
  ASSERT_EQ(CashSignature::sign(30, replayed["game"], "o1", std::nullopt, kKey), captured["sign"]);
  Reply r = ops->handle("gameCash", replayed.dump());
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(r.code(), -2);

  for (const std::string openid : {"a&b", "a=b", "a\nb", "a\x01", "a\x7f"}) {
    SCOPED_TRACE(openid);
    Reply refused = ops->handle("gameCash", cashBody(openid, 30).dump());
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.code(), -2);
    EXPECT_NE(refused.body["msg"].get<std::string>().find("openid"), std::string::npos);
  }
  EXPECT_EQ(paid().size(), 1u);
}

TEST_P(GameOperationsTest, SimultaneousCopiesOfOneRequestPayOnce) {
  constexpr int kCopies = 16;
  for (int round = 0; round < 5; ++round) {
    const std::string body = cashBody("o" + std::to_string(round), 500).dump();
    std::atomic<int> ready{0}, won{0}, refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kCopies; ++i)
      threads.emplace_back([&] {
        ++ready;
        while (ready.load() < kCopies) std::this_thread::yield();
        const int code = ops->handle("gameCash", body).code();
        if (code == 0) ++won;
        if (code == -15) ++refused;
      });
    for (auto& t : threads) t.join();
    EXPECT_EQ(won.load(), 1);
    EXPECT_EQ(refused.load(), kCopies - 1);
  }
  EXPECT_EQ(paid().size(), 5u);
}

// Writes that arrive together share a commit; one that fails must take only itself down.
TEST_P(GameOperationsTest, AFailedWriteAmongConcurrentOnesLosesOnlyItself) {
  constexpr int kWriters = 32;
  std::atomic<int> ready{0}, failed{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kWriters; ++i)
    threads.emplace_back([&, i] {
      ++ready;
      while (ready.load() < kWriters) std::this_thread::yield();
      try {
        // Odd writers break a rule of the table: a tier's amount is positive.
        store->write([&](GameStore::Tx& tx) {
          tx.saveTier({"Pellaro", "userCash", std::to_string(90000 + i), i % 2 ? -1 : 100 + i, 0});
        });
      } catch (const StoreError&) {
        ++failed;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failed.load(), kWriters / 2);
  auto tiers = store->read([](GameStore::Tx& tx) { return tx.tiers("Pellaro"); });
  int stored = 0;
  for (const CashTier& t : tiers)
    if (t.tier.starts_with("9")) {
      ++stored;
      EXPECT_EQ((std::stoi(t.tier) - 90000) % 2, 0) << t.tier;
    }
  EXPECT_EQ(stored, kWriters / 2);
}

TEST_P(GameOperationsTest, InvitationsAndFriendshipOfAnAccount) {
  Json none = call("userInvite", player("host"));
  EXPECT_EQ(none["code"], 0);
  EXPECT_EQ(none["data"]["list"], Json::array());
  EXPECT_EQ(none["data"]["success_num"], 0);
  EXPECT_EQ(none["data"]["un_success"], 0);
  EXPECT_EQ(call("userInfo", player("host"))["data"], Json::parse(R"({"friend_level":0,"friend_exp":0,"next_exp":0})"));

  store->write([](GameStore::Tx& tx) {
    tx.saveInvitation("Pellaro", "host", {"u-b", "Bea", "http://127.0.0.1/b.png", 2});
    tx.saveInvitation("Pellaro", "host", {"u-a", "Ana", "", 0});
    tx.saveInvitation("Pellaro", "host", {"u-c", "Caio", "http://127.0.0.1/c.png", 1});
    tx.saveInvitation("Pellaro", "host", {"u-a", "Ana", "http://127.0.0.1/a.png", 2});  // an update keeps its place
    tx.saveInvitation("Pellaro", "other", {"u-z", "Zoe", "", 2});
    Account a;
    a.game = "Pellaro";
    a.openid = "host";
    a.friendLevel = 2;
    a.friendExp = 7;
    a.nextExp = 10;
    tx.saveAccount(a);
  });
  Json invites = call("userInvite", player("host"));
  ASSERT_EQ(invites["data"]["list"].size(), 3u);
  EXPECT_EQ(invites["data"]["list"][0],
            Json::parse(R"({"headurl":"http://127.0.0.1/b.png","nickname":"Bea","status":2,"uuid":"u-b"})"));
  EXPECT_EQ(invites["data"]["list"][1]["uuid"], "u-a");
  EXPECT_EQ(invites["data"]["list"][1]["status"], 2);
  EXPECT_EQ(invites["data"]["success_num"], 2);
  EXPECT_EQ(invites["data"]["un_success"], 1);
  EXPECT_EQ(call("userInfo", player("host"))["data"], Json::parse(R"({"friend_level":2,"friend_exp":7,"next_exp":10})"));
  EXPECT_THROW(store->write([](GameStore::Tx& tx) { tx.saveInvitation("Pellaro", "host", {"u-d", "", "", 3}); }),
               StoreError);
}

TEST_P(GameOperationsTest, PushListNeedsTheSecretAndKeepsItsOrder) {
  store->write([](GameStore::Tx& tx) {
    tx.addPush({"Alpha", "first", "http://127.0.0.1/a-big.png", "http://127.0.0.1/a.png", "http://127.0.0.1/a.apk"});
    tx.addPush({"Beta", "second", "", "", ""});
  });
  Reply wrong = ops->push(R"({"game":"velko","screct":"00000000000000000000000000000000"})");
  EXPECT_EQ(wrong.status, 200);
  EXPECT_EQ(wrong.body["code"], -12);
  EXPECT_FALSE(wrong.body.contains("data"));

  Json ok = ops->push(Json{{"game", "velko"}, {"screct", kPush}}.dump()).body;
  ASSERT_EQ(ok["code"], 0);
  ASSERT_EQ(ok["data"].size(), 2u);
  EXPECT_EQ(ok["data"][0], Json::parse(R"({"game_name":"Alpha","push_detailed":"first",
      "big_icon":"http://127.0.0.1/a-big.png","icon_url":"http://127.0.0.1/a.png","download_url":"http://127.0.0.1/a.apk"})"));
  EXPECT_EQ(ok["data"][1]["game_name"], "Beta");
  EXPECT_EQ(ops->push(R"({"screct":"x"})").status, 400);
}

// E-mail payout requests carry no signature: they are kept for review, and an address or a
// client files only a few a day.
TEST_P(GameOperationsTest, EmailPayoutRequestsAreKeptAndLimited) {
  EXPECT_EQ(call("userEmail", emailBody("ana@example.com"), "10.0.0.1")["code"], 0);
  for (const char* bad : {" ", "", "no-at-sign", "a@b@c.d", "a b@c.d", "@c.d", "a@c", "a@.c", "a@c.", "a@c..d"})
    EXPECT_EQ(call("userEmail", emailBody(bad), "10.0.0.1")["code"], -14) << bad;
  auto kept = store->read([](GameStore::Tx& tx) { return tx.emailRequests("Pellaro"); });
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].email, "ana@example.com");
  EXPECT_EQ(kept[0].createdMs, kNow);
  EXPECT_EQ(kept[0].remote, "10.0.0.1");

  // Three a day per address, however it is capitalised.
  EXPECT_EQ(call("userEmail", emailBody("ANA@example.com"), "10.0.0.2")["code"], 0);
  EXPECT_EQ(call("userEmail", emailBody("ana@example.com"), "10.0.0.3")["code"], 0);
  Reply fourth = ops->handle("userEmail", emailBody("Ana@Example.com").dump(), "10.0.0.4");
  EXPECT_EQ(fourth.status, 200);
  EXPECT_EQ(fourth.code(), -8);
  // Ten a day per client address, whatever the e-mail addresses.
  int accepted = 0;
  for (int i = 0; i < 12; ++i)
    if (call("userEmail", emailBody("p" + std::to_string(i) + "@example.com"), "10.9.9.9")["code"] == 0) ++accepted;
  EXPECT_EQ(accepted, 10);
  EXPECT_EQ(store->read([](GameStore::Tx& tx) { return tx.emailRequests("Pellaro"); }).size(), 13u);
}

// A request naming its amount is kept once per address and amount: the retry of a request
// whose answer was lost is refused as already paid, so one cash-out is never filed twice.
TEST_P(GameOperationsTest, EmailPayoutRequestsNamingAnAmountAreKeptOnce) {
  Json body = emailBody("ana@example.com");
  body["amount"] = 53;
  EXPECT_EQ(call("userEmail", body, "10.0.0.1")["code"], 0);
  body["email"] = "Ana@Example.com";
  EXPECT_EQ(call("userEmail", body, "10.0.0.2")["code"], -15);
  body["amount"] = 100;
  EXPECT_EQ(call("userEmail", body, "10.0.0.2")["code"], 0);
  body["amount"] = 0;
  EXPECT_EQ(call("userEmail", body, "10.0.0.2")["code"], -2);
  auto kept = store->read([](GameStore::Tx& tx) { return tx.emailRequests("Pellaro"); });
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].amount, 53);
  EXPECT_EQ(kept[1].amount, 100);
}

// The e-mail window sends its order's id: only the retry of one order is the same request. A
// second player typing the same address asks for a payout of his own.
TEST_P(GameOperationsTest, EmailPayoutRequestsAreKeptOncePerOrder) {
  EXPECT_EQ(call("userEmail", emailOrder("ana@example.com", 53, "order-a"), "10.0.0.1")["code"], 0);
  Json retry = call("userEmail", emailOrder("Ana@Example.com", 53, "order-a"), "10.0.0.1");
  EXPECT_EQ(retry["code"], -15);
  EXPECT_FALSE(retry["msg"].get<std::string>().empty());
  EXPECT_EQ(call("userEmail", emailOrder("ana@example.com", 53, "order-b"), "10.0.0.2")["code"], 0);
  EXPECT_EQ(call("userEmail", emailOrder("ana@example.com", 100, "order-a"), "10.0.0.1")["code"], 0);
  // A client that sends no order id is held to once per address and amount, as before.
  EXPECT_EQ(call("userEmail", emailOrder("bea@example.com", 53, ""), "10.0.0.3")["code"], 0);
  EXPECT_EQ(call("userEmail", emailOrder("bea@example.com", 53, ""), "10.0.0.4")["code"], -15);
  EXPECT_EQ(call("userEmail", emailOrder("bea@example.com", 53, "order-c"), "10.0.0.4")["code"], 0);

  auto kept = store->read([](GameStore::Tx& tx) { return tx.emailRequests("Pellaro"); });
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept[0].orderId, "order-a");
  EXPECT_EQ(kept[1].orderId, "order-b");
  EXPECT_EQ(kept[3].orderId, "");

  // The address's three a day are spent (order-a twice, order-b); a retry of a filed order is
  // still answered as filed, not as one too many, and is not counted.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(call("userEmail", emailOrder("ana@example.com", 53, "order-a"), "10.0.0.1")["code"], -15);
  EXPECT_EQ(call("userEmail", emailOrder("ana@example.com", 30, "order-d"), "10.0.0.5")["code"], -8);
}

// The server's clock, kept in the store, is every server's on the database: the settings answer
// tells its time, and the daily payout limits count by its day.
TEST_P(GameOperationsTest, TheStoredClockIsTheTimeOfEveryServerOnTheDatabase) {
  GameStore secondStore(where);
  GameOperations second(secondStore, ServerSecrets{kKey, kPush}, [] { return kNow; });
  const Json ask = {{"game", "Pellaro"}, {"os", 0}, {"channel", "tt"}};
  auto timeOf = [&](GameOperations& server) { return server.handle("gameSetting", ask.dump()).body["data"]["timestemp"]; };
  constexpr int64_t kDay = 24 * 3600 * 1000;
  struct Case {
    ServerClock clock;
    int64_t told;
  } cases[] = {
      {{ServerClock::Mode::Real, 0}, kNow},
      {{ServerClock::Mode::Fixed, 1798761600000}, 1798761600000},
      {{ServerClock::Mode::Offset, 3 * kDay}, kNow + 3 * kDay},
      {{ServerClock::Mode::Offset, -kDay}, kNow - kDay},
      {{ServerClock::Mode::Offset, -kNow - kDay}, 0},  // never before 1970
      {{ServerClock::Mode::Fixed, kLastClockMs + 1}, kLastClockMs},
      {{ServerClock::Mode::Real, 0}, kNow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ServerClock::modeName(c.clock.mode)) + " " + std::to_string(c.clock.valueMs));
    store->write([&](GameStore::Tx& tx) { tx.saveServerClock(c.clock); });
    EXPECT_EQ(timeOf(*ops), c.told);
    EXPECT_EQ(timeOf(second), c.told);
  }

  // Three requests a day per address: the fourth waits for the server's next day.
  for (int64_t cents : {30, 50, 100}) EXPECT_EQ(call("userEmail", emailOrder("cy@example.com", cents, "o"))["code"], 0);
  EXPECT_EQ(call("userEmail", emailOrder("cy@example.com", 200, "o"))["code"], -8);
  secondStore.write([&](GameStore::Tx& tx) { tx.saveServerClock({ServerClock::Mode::Offset, kDay}); });
  EXPECT_EQ(call("userEmail", emailOrder("cy@example.com", 200, "o"))["code"], 0);
  // Records keep the real time.
  EXPECT_EQ(store->read([](GameStore::Tx& tx) { return tx.emailRequests("Pellaro"); }).back().createdMs, kNow);
}

// The friendship level a share tier needs is the server's rule, not only the window's; its
// refusal carries the window's own text under the code whose message the window shows.
TEST_P(GameOperationsTest, AFriendshipTierIsPaidOnlyFromItsFriendshipLevel) {
  store->write([](GameStore::Tx& tx) {
    tx.saveTier({"Pellaro", "gameCash", "1500", 1500, 0, true, 3});
    Account a;
    a.game = "Pellaro";
    a.openid = "friend";
    a.friendLevel = 2;
    tx.saveAccount(a);
  });
  Json low = call("gameCash", cashBody("friend", 1500));
  EXPECT_EQ(low["code"], -14);
  EXPECT_EQ(low["msg"], "Work harder and you can redeem it!");
  EXPECT_EQ(call("gameCash", cashBody("stranger", 1500))["code"], -14);  // an account first seen stands at 0
  EXPECT_TRUE(paid().empty());
  // The wallet's tiers ask for no friendship.
  EXPECT_EQ(call("gameCash", cashBody("stranger", 30))["code"], 0);

  store->write([](GameStore::Tx& tx) {
    Account a = *tx.findAccount("Pellaro", "friend");
    a.friendLevel = 3;
    tx.saveAccount(a);
  });
  EXPECT_EQ(call("gameCash", cashBody("friend", 1500))["code"], 0);
  EXPECT_EQ(call("gameCash", cashBody("friend", 1500))["code"], -15);
  const auto tiers = store->read([](GameStore::Tx& tx) { return tx.tiers("Pellaro"); });
  const auto share = std::find_if(tiers.begin(), tiers.end(), [](const CashTier& t) { return t.tier == "1500"; });
  ASSERT_NE(share, tiers.end());
  EXPECT_TRUE(share->friendship);
  EXPECT_EQ(share->friendLevel, 3);
  // A friendship tier is a gameCash tier.
  EXPECT_THROW(store->write([](GameStore::Tx& tx) { tx.saveTier({"Pellaro", "userCash", "83009", 30, 0, true, 1}); }),
               StoreError);
}

TEST(GameOperations, WithoutSecretsCashOutAndPushAreRefusedAsNotConfigured) {
  TempDir dir;
  GameStore store((dir.path() / "s.sqlite").string());
  store.write([](GameStore::Tx& tx) { tx.addGame("Pellaro"); });
  GameOperations ops(store, ServerSecrets{});
  // An empty key would make every signature forgeable.
  Reply cash = ops.handle("gameCash", cashBody("o1", 30, "").dump());
  EXPECT_EQ(cash.status, 503);
  EXPECT_EQ(cash.body["code"], -6);
  Reply push = ops.push(R"({"game":"velko","screct":""})");
  EXPECT_EQ(push.status, 503);
  EXPECT_EQ(push.body["code"], -6);
}

}  // namespace
