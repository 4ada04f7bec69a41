#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/CashSignature.h"
#include "server/GameOperations.h"
#include "server/GameStore.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kKey = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
constexpr const char* kPush = "0123456789abcdef0123456789abcdef";
constexpr int64_t kNow = 1767225600123;  // 2026-01-01 00:00:00.123 UTC

struct Fixture {
  TempDir dir;
  GameStore store{dir.path() / "server.sqlite"};
  GameOperations ops{store, ServerSecrets{kKey, kPush}, [] { return kNow; }};

  Json call(const std::string& op, const Json& body) { return ops.handle(op, body.dump()).body; }
};

Json cashBody(const std::string& openid, int64_t amount, const std::string& key = kKey) {
  Json b;
  b["openid"] = openid;
  b["game"] = "Pellaro";
  b["channel"] = "tt";
  b["os"] = 0;
  b["amount"] = amount;
  b["sign"] = CashSignature::sign(amount, "Pellaro", openid, std::nullopt, key);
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

Json player(const std::string& openid) {
  return Json{{"openid", openid}, {"game", "Pellaro"}, {"channel", "tt"}, {"os", 0}};
}

TEST(GameOperations, SignatureTextFollowsTheFixedFieldOrder) {
  EXPECT_EQ(CashSignature::text(30, "Pellaro", "o1", std::nullopt, "K"), "amount=30&gameid=Pellaro&openid=o1&key=K");
  EXPECT_EQ(CashSignature::text(52, "Pellaro", "o1", std::string("83003"), "K"),
            "amount=52&gameid=Pellaro&goods_id=83003&openid=o1&key=K");
}

TEST(GameOperations, BadRequestsGetAnHttpErrorACodeAndAMessage) {
  Fixture f;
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
      {"userInvite", [] { Json c = player(""); return c.dump(); }(), 400, -2},
      {"userInfo", [] { Json c = player(std::string(300, 'x')); return c.dump(); }(), 400, -2},
      {"userEmail", R"({"game":"Pellaro","os":0,"email":7})", 400, -2},
      {"userDelete", R"({})", 404, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.body);
    Reply r = f.ops.handle(c.op, c.body);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body["code"], c.code);
    EXPECT_FALSE(r.body["msg"].get<std::string>().empty());
  }
  // None of them paid anything.
  EXPECT_TRUE(f.store.write([](GameStore::Tx& tx) { return tx.withdrawals("Pellaro", ""); }).empty());
}

TEST(GameOperations, GameSettingAnswersTheServerTimeAndTheStoredSettings) {
  Fixture f;
  Json ask = {{"game", "Pellaro"}, {"os", 0}, {"channel", "tt"}};
  Json bare = f.call("gameSetting", ask);
  EXPECT_EQ(bare["code"], 0);
  EXPECT_EQ(bare["data"]["timestemp"], kNow);
  EXPECT_FALSE(bare["data"].contains("game_setting"));

  const Json setting = Json::parse(R"({"click_reward":3,"shoot_times_fullvideo":20,"video_switch":["1","0"]})");
  f.store.write([&](GameStore::Tx& tx) { tx.saveGameSetting("Pellaro", setting.dump()); });
  Json tuned = f.call("gameSetting", ask);
  EXPECT_EQ(tuned["data"]["game_setting"], setting);
  // Another game has its own settings.
  ask["game"] = "Other";
  EXPECT_FALSE(f.call("gameSetting", ask)["data"].contains("game_setting"));
}

TEST(GameOperations, ForgedOrTamperedCashRequestsAreRefusedAndNotRecorded) {
  Fixture f;
  Json wrongKey = cashBody("o1", 30, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
  Json tampered = cashBody("o1", 30);
  tampered["amount"] = 3000;  // signed for 30
  Json otherAccount = cashBody("o1", 30);
  otherAccount["openid"] = "o2";
  Json upper = cashBody("o1", 30);
  std::string s = upper["sign"];
  for (char& c : s) c = char(std::toupper(c));
  upper["sign"] = s;
  for (const Json& body : {wrongKey, tampered, otherAccount, upper}) {
    SCOPED_TRACE(body.dump());
    EXPECT_EQ(f.call("gameCash", body)["code"], -12);
  }
  EXPECT_TRUE(f.store.write([](GameStore::Tx& tx) { return tx.withdrawals("Pellaro", ""); }).empty());
  EXPECT_FALSE(f.store.write([](GameStore::Tx& tx) { return tx.findAccount("Pellaro", "o2"); }));
}

TEST(GameOperations, ATierIsPaidOncePerAccountAndAReplayIsRefused) {
  Fixture f;
  Json first = f.call("gameCash", cashBody("o1", 30));
  ASSERT_EQ(first["code"], 0) << first.dump();
  EXPECT_EQ(first["data"]["amount"], 30);

  Json replay = f.call("gameCash", cashBody("o1", 30));
  EXPECT_EQ(replay["code"], -15);
  EXPECT_FALSE(replay["msg"].get<std::string>().empty());

  EXPECT_EQ(f.call("gameCash", cashBody("o1", 50))["code"], 0);  // another tier
  EXPECT_EQ(f.call("gameCash", cashBody("o2", 30))["code"], 0);  // another account
  EXPECT_EQ(f.call("userCash", userCashBody("o1", 30, "83002"))["code"], 0);
  EXPECT_EQ(f.call("userCash", userCashBody("o1", 30, "83002"))["code"], -15);
  EXPECT_EQ(f.call("userCash", userCashBody("o1", 50, "83003"))["code"], 0);

  auto paid = f.store.write([](GameStore::Tx& tx) { return tx.withdrawals("Pellaro", "o1"); });
  ASSERT_EQ(paid.size(), 4u);
  EXPECT_EQ(paid[2].op, "userCash");
  EXPECT_EQ(paid[2].goodsId, "83002");
  EXPECT_EQ(paid[0].createdMs, kNow);
}

TEST(GameOperations, RefusalsOfTheServerRulesCarryTheirCodes) {
  Fixture f;
  f.store.write([](GameStore::Tx& tx) {
    Account unverified;
    unverified.game = "Pellaro";
    unverified.openid = "noid";
    unverified.verified = false;
    tx.saveAccount(unverified);
    Account watcher;
    watcher.game = "Pellaro";
    watcher.openid = "watcher";
    watcher.videos = 3;
    tx.saveAccount(watcher);
    tx.saveTier({"Pellaro", "userCash", "83002", 30, 0});
    tx.saveTier({"Pellaro", "userCash", "53001", 300, 10});
    tx.saveTier({"Pellaro", "gameCash", "30", 30, 0});
  });

  Json v2 = f.call("gameCash", cashBody("noid", 30));
  EXPECT_EQ(v2["code"], -17);
  EXPECT_NE(v2["msg"].get<std::string>().find("V2"), std::string::npos);

  Json unknownTier = f.call("gameCash", cashBody("watcher", 31));
  EXPECT_EQ(unknownTier["code"], -14);
  EXPECT_FALSE(unknownTier["msg"].get<std::string>().empty());
  EXPECT_EQ(f.call("userCash", userCashBody("watcher", 31, "83002"))["code"], -14);  // amount of another tier
  EXPECT_EQ(f.call("userCash", userCashBody("watcher", 30, "83999"))["code"], -14);

  Json videos = f.call("userCash", userCashBody("watcher", 300, "53001"));
  EXPECT_EQ(videos["code"], -19);
  EXPECT_EQ(videos["data"]["finish"], 3);
  EXPECT_EQ(videos["data"]["need"], 10);

  f.store.write([](GameStore::Tx& tx) {
    Account a = *tx.findAccount("Pellaro", "watcher");
    a.videos = 10;
    tx.saveAccount(a);
  });
  EXPECT_EQ(f.call("userCash", userCashBody("watcher", 300, "53001"))["code"], 0);
  // Paid is reported before anything else once the tier is paid.
  EXPECT_EQ(f.call("userCash", userCashBody("watcher", 300, "53001"))["code"], -15);

  // While a game lists no tiers for an operation, any positive amount is payable.
  Fixture open;
  EXPECT_EQ(open.call("gameCash", cashBody("o1", 0))["code"], -14);
  EXPECT_EQ(open.call("gameCash", cashBody("o1", -30))["code"], -14);
  EXPECT_EQ(open.call("gameCash", cashBody("o1", 1234))["code"], 0);
}

TEST(GameOperations, WithoutSecretsCashOutAndPushAreRefusedAsNotConfigured) {
  TempDir dir;
  GameStore store(dir.path() / "s.sqlite");
  GameOperations ops(store, ServerSecrets{});
  // An empty key would make every signature forgeable.
  Json body = cashBody("o1", 30, "");
  Reply cash = ops.handle("gameCash", body.dump());
  EXPECT_EQ(cash.status, 503);
  EXPECT_EQ(cash.body["code"], -6);
  Reply push = ops.push(R"({"game":"velko","screct":""})");
  EXPECT_EQ(push.status, 503);
  EXPECT_EQ(push.body["code"], -6);
}

TEST(GameOperations, SimultaneousCopiesOfOneRequestPayOnce) {
  Fixture f;
  constexpr int kCopies = 16;
  for (int round = 0; round < 5; ++round) {
    const std::string body = cashBody("o" + std::to_string(round), 500).dump();
    std::atomic<int> ready{0}, paid{0}, refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kCopies; ++i)
      threads.emplace_back([&] {
        ++ready;
        while (ready.load() < kCopies) std::this_thread::yield();
        const int code = f.ops.handle("gameCash", body).code();
        if (code == 0) ++paid;
        if (code == -15) ++refused;
      });
    for (auto& t : threads) t.join();
    EXPECT_EQ(paid.load(), 1);
    EXPECT_EQ(refused.load(), kCopies - 1);
  }
  EXPECT_EQ(f.store.write([](GameStore::Tx& tx) { return tx.withdrawals("Pellaro", ""); }).size(), 5u);
}

TEST(GameOperations, InvitationsAndFriendshipOfAnAccount) {
  Fixture f;
  Json none = f.call("userInvite", player("host"));
  EXPECT_EQ(none["code"], 0);
  EXPECT_EQ(none["data"]["list"], Json::array());
  EXPECT_EQ(none["data"]["success_num"], 0);
  EXPECT_EQ(none["data"]["un_success"], 0);
  Json zero = f.call("userInfo", player("host"));
  EXPECT_EQ(zero["data"], Json::parse(R"({"friend_level":0,"friend_exp":0,"next_exp":0})"));

  f.store.write([](GameStore::Tx& tx) {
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
  Json invites = f.call("userInvite", player("host"));
  ASSERT_EQ(invites["data"]["list"].size(), 3u);
  EXPECT_EQ(invites["data"]["list"][0],
            Json::parse(R"({"headurl":"http://127.0.0.1/b.png","nickname":"Bea","status":2,"uuid":"u-b"})"));
  EXPECT_EQ(invites["data"]["list"][1]["uuid"], "u-a");
  EXPECT_EQ(invites["data"]["list"][1]["status"], 2);
  EXPECT_EQ(invites["data"]["success_num"], 2);
  EXPECT_EQ(invites["data"]["un_success"], 1);
  EXPECT_EQ(f.call("userInfo", player("host"))["data"],
            Json::parse(R"({"friend_level":2,"friend_exp":7,"next_exp":10})"));
  EXPECT_THROW(f.store.write([](GameStore::Tx& tx) { tx.saveInvitation("Pellaro", "host", {"u-d", "", "", 3}); }),
               StoreError);
}

TEST(GameOperations, PushListNeedsTheSecretAndKeepsItsOrder) {
  Fixture f;
  f.store.write([](GameStore::Tx& tx) {
    tx.addPush({"Alpha", "first", "http://127.0.0.1/a-big.png", "http://127.0.0.1/a.png", "http://127.0.0.1/a.apk"});
    tx.addPush({"Beta", "second", "", "", ""});
  });
  Reply wrong = f.ops.push(R"({"game":"velko","screct":"00000000000000000000000000000000"})");
  EXPECT_EQ(wrong.body["code"], -12);
  EXPECT_FALSE(wrong.body.contains("data"));

  Json ok = f.ops.push(Json{{"game", "velko"}, {"screct", kPush}}.dump()).body;
  ASSERT_EQ(ok["code"], 0);
  ASSERT_EQ(ok["data"].size(), 2u);
  EXPECT_EQ(ok["data"][0], Json::parse(R"({"game_name":"Alpha","push_detailed":"first",
      "big_icon":"http://127.0.0.1/a-big.png","icon_url":"http://127.0.0.1/a.png","download_url":"http://127.0.0.1/a.apk"})"));
  EXPECT_EQ(ok["data"][1]["game_name"], "Beta");
  EXPECT_EQ(f.ops.push(R"({"screct":"x"})").status, 400);
}

TEST(GameOperations, EmailPayoutRequestsAreKeptForReview) {
  Fixture f;
  EXPECT_EQ(f.call("userEmail", Json{{"game", "Pellaro"}, {"os", 0}, {"email", "ana@example.com"}})["code"], 0);
  for (const char* bad : {" ", "", "no-at-sign", "a@b@c", "a b@c.d", "@c.d"})
    EXPECT_EQ(f.call("userEmail", Json{{"game", "Pellaro"}, {"os", 0}, {"email", bad}})["code"], -14) << bad;
  auto kept = f.store.write([](GameStore::Tx& tx) { return tx.emailRequests("Pellaro"); });
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].email, "ana@example.com");
  EXPECT_EQ(kept[0].createdMs, kNow);
}

}  // namespace
