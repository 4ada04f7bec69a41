#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/CashSignature.h"
#include "tests/server/ServerProcess.h"

namespace {

using Json = nlohmann::json;

struct HttpAnswer {
  int status = 0;
  Json body;
};

HttpAnswer postTo(const ServerProcess& s, const std::string& path, const std::string& body) {
  httplib::Client c("127.0.0.1", s.port());
  c.set_connection_timeout(5, 0);
  c.set_read_timeout(10, 0);
  auto res = c.Post(path.c_str(), body, "application/json");
  if (!res) return {};
  return {res->status, Json::parse(res->body, nullptr, false)};
}

std::string signedCash(const ServerProcess& s, const std::string& openid, int amount) {
  Json b = {{"openid", openid}, {"game", "Pellaro"}, {"channel", "tt"}, {"os", 0}, {"amount", amount}};
  b["sign"] = CashSignature::sign(amount, "Pellaro", openid, std::nullopt, s.secrets().signingKey);
  return b.dump();
}

TEST(ServerProcess, MalformedRequestsGetEnvelopesAndTheServerKeepsServing) {
  ServerProcess s;
  struct Case {
    std::string path;
    std::string body;
    int status;
    int code;
  } cases[] = {
      {"/api/game/gameSetting", "{not json", 400, -1},
      {"/api/game/gameCash", R"({"openid":"o1"})", 400, -2},
      {"/api/game/gameCash", std::string(200 * 1024, '{'), 413, -5},
      {"/api/game/noSuchThing", "{}", 404, -3},
      {"/elsewhere/entirely", "{}", 404, -3},
      {"/server/public/push/data", R"({"game":"velko","screct":12})", 400, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.body.substr(0, 40));
    HttpAnswer a = postTo(s, c.path, c.body);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.body.value("code", 0), c.code);
    EXPECT_FALSE(a.body.value("msg", "").empty());
  }
  httplib::Client c("127.0.0.1", s.port());
  auto get = c.Get("/api/game/gameCash");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 405);
  EXPECT_EQ(Json::parse(get->body)["code"], -4);
  // Still up, and a base URL without the "/api/game/" path reaches the same operations.
  HttpAnswer ok = postTo(s, "/gameSetting", R"({"game":"Pellaro","os":0,"channel":"tt"})");
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body["code"], 0);
  EXPECT_TRUE(s.running());
  EXPECT_EQ(s.stop(), 0);
}

TEST(ServerProcess, DuplicateRequestsArrivingTogetherAreRecordedOnce) {
  ServerProcess s;
  constexpr int kCopies = 12;
  constexpr int kRequests = 8;
  std::atomic<int> paid{0}, refused{0}, other{0};
  for (int r = 0; r < kRequests; ++r) {
    const std::string body = signedCash(s, "dup" + std::to_string(r), 100);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kCopies; ++i)
      threads.emplace_back([&] {
        ++ready;
        while (ready.load() < kCopies) std::this_thread::yield();
        const int code = postTo(s, "/api/game/gameCash", body).body.value("code", 99);
        (code == 0 ? paid : code == -15 ? refused : other)++;
      });
    for (auto& t : threads) t.join();
  }
  EXPECT_EQ(paid.load(), kRequests);
  EXPECT_EQ(refused.load(), kRequests * (kCopies - 1));
  EXPECT_EQ(other.load(), 0);
  ToolRun list = s.admin({"withdrawals"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(Json::parse(list.out).size(), size_t(kRequests));
}

TEST(ServerProcess, AdminSetsUpWhatTheOperationsAnswer) {
  ServerProcess s;
  ToolRun help = s.admin({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* verb : {"account", "invite", "tier", "settings", "push", "withdrawals", "emails"})
    EXPECT_NE(help.out.find(verb), std::string::npos) << verb;

  ASSERT_EQ(s.admin({"account", "set", "--openid", "p1", "--videos", "2", "--friend-level", "3", "--friend-exp", "4",
                     "--next-exp", "9"}).exitCode, 0);
  ASSERT_EQ(s.admin({"account", "set", "--openid", "p2", "--verified", "0"}).exitCode, 0);
  ASSERT_EQ(s.admin({"tier", "set", "--op", "gameCash", "--amount", "100", "--need-videos", "5"}).exitCode, 0);
  ASSERT_EQ(s.admin({"invite", "set", "--openid", "p1", "--uuid", "f1", "--status", "1", "--nickname", "Lia"}).exitCode, 0);
  ASSERT_EQ(s.admin({"settings", "set", "--json", R"({"click_reward":4,"video_switch":[1,0]})"}).exitCode, 0);
  ASSERT_EQ(s.admin({"push", "add", "--name", "Gamma", "--download", "http://127.0.0.1/g.apk"}).exitCode, 0);

  const std::string p1 = R"({"openid":"p1","game":"Pellaro","channel":"tt","os":0})";
  EXPECT_EQ(postTo(s, "/api/game/userInfo", p1).body["data"], Json::parse(R"({"friend_level":3,"friend_exp":4,"next_exp":9})"));
  EXPECT_EQ(postTo(s, "/api/game/userInvite", p1).body["data"]["list"][0]["nickname"], "Lia");
  EXPECT_EQ(postTo(s, "/api/game/gameSetting", R"({"game":"Pellaro","os":0,"channel":"tt"})").body["data"]["game_setting"],
            Json::parse(R"({"click_reward":4,"video_switch":[1,0]})"));
  Json need = postTo(s, "/api/game/gameCash", signedCash(s, "p1", 100)).body;
  EXPECT_EQ(need["code"], -19);
  EXPECT_EQ(need["data"], Json::parse(R"({"finish":2,"need":5})"));
  EXPECT_NE(postTo(s, "/api/game/gameCash", signedCash(s, "p2", 100)).body["msg"].get<std::string>().find("V2"),
            std::string::npos);
  Json push = postTo(s, "/server/public/push/data", Json{{"game", "velko"}, {"screct", s.secrets().pushSecret}}.dump()).body;
  EXPECT_EQ(push["data"][0]["game_name"], "Gamma");

  // Bad admin input is refused with a reason and changes nothing.
  ToolRun bad = s.admin({"settings", "set", "--json", R"({"video_switch":"1,0"})"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("video_switch"), std::string::npos);
  EXPECT_NE(s.admin({"invite", "set", "--openid", "p1", "--uuid", "f2", "--status", "7"}).exitCode, 0);
  EXPECT_NE(s.admin({"tier", "set", "--op", "userCash", "--amount", "30"}).exitCode, 0);  // no product number
  EXPECT_EQ(Json::parse(s.admin({"settings", "show"}).out), Json::parse(R"({"click_reward":4,"video_switch":[1,0]})"));

  // The secrets never reach the log.
  const std::string log = s.log();
  EXPECT_EQ(log.find(s.secrets().signingKey), std::string::npos);
  EXPECT_EQ(log.find(s.secrets().pushSecret), std::string::npos);
}

TEST(ServerProcess, BadCommandLinesEndWithAReason) {
  TempDir dir;
  const std::string db = (dir.path() / "s.sqlite").string();
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--listen", "127.0.0.1", "--db", db}, "HOST:PORT"},
      {{"--listen", "127.0.0.1:70000", "--db", db}, "port"},
      {{"--listen", "127.0.0.1:0", "--db", db, "--config", (dir.path() / "missing.json").string()}, "missing.json"},
      {{"--listen", "127.0.0.1:0"}, "--db"},
      {{"--listen", "127.0.0.1:0", "--db", (dir.path() / "no" / "such" / "folder.sqlite").string()}, "database"},
  };
  for (const Case& c : cases) {
    ToolRun r = runServerTool(c.args);
    EXPECT_NE(r.exitCode, 0) << c.mentions;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

}  // namespace
