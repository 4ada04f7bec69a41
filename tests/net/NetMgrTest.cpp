/*
 * Checks what the server client sends, which callback it ends in and what it logs, first against
 * capture servers with scripted answers and then against a real server process. The tests fill in
 * or change the settings after the client was built on them, and the next request uses the new
 * values. A post runs its callback before it returns, so results can be collected in locals
 * captured by reference.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "core/ktGameCommonData.h"
#include "economy/NetMgr.h"
#include "server/CashSignature.h"
#include "tests/net/CaptureServer.h"
#include "tests/net/ClosedPort.h"
#include "tests/server/ServerProcess.h"

namespace {

using Json = nlohmann::ordered_json;

// What one request ended in.
struct Outcome {
  // Counts instead of flags, so a callback that runs twice, or both running for one request, shows
  // up.
  int answers = 0;
  int failures = 0;
  std::string text;
};

// The callbacks refer to the local o, which works because post has finished with them when it
// returns; a delayed callback would write to a dead object.
Outcome postAndSee(const NetMgr& net, const std::string& code, const std::string& args, bool withFailure = true) {
  Outcome o;
  CallBack<> fail;
  // Without this assignment fail stays a default-built CallBack, the case of a caller that passes
  // no failure handler.
  if (withFailure) fail = [&o] { ++o.failures; };
  net.post(
      code, args,
      [&o](std::string text) {
        ++o.answers;
        o.text = std::move(text);
      },
      fail);
  return o;
}

// The server client on settings of the test's own.
class NetMgrTest : public ::testing::Test {
 protected:
  // Declared before net, which is built from it: members are initialised in declaration order and
  // destroyed in reverse.
  ktGameCommonData settings;
  NetMgr net{settings};
};

TEST(NetMgrMd5, DigestIsThirtyTwoLowerCaseHexDigits) {
  struct Case {
    const char* text;
    const char* md5;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"27", "02e74f10e0327ad868d138f2b4fdd6f0"},  // first byte below 16 keeps its leading 0
      {"提现", "db79713229439fb58e4bbe22b264b20a"},  // the UTF-8 bytes are digested
      {"amount=30&gameid=Pellaro&openid=o1&key=K", "4b67028c90496ae6de77a3e54c6f8f85"},
  };
  for (const Case& c : cases) EXPECT_EQ(NetMgr::GetMD5(c.text), c.md5) << c.text;
}

TEST_F(NetMgrTest, PostSendsTheBodyAndHeadersAsTheServerExpects) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code":0})", "application/json");
  });
  // The operation's code is appended straight to NET_URL, so the closing slash is needed to arrive
  // at /api/game/userCash.
  settings.NET_URL = capture.url("/api/game/");
  // The note makes bytes and characters differ: its 2 characters take 6 bytes in UTF-8, and
  // Content-Length has to count the bytes, as body.size() does.
  const std::string body = R"({"openid":"o1","game":"Pellaro","channel":"tt","os":0,"amount":30,"goods_id":"83002","sign":"ab","note":"提现"})";

  // Turns true only once post is back, so a callback that ran later would fail the check inside
  // it.
  bool returned = false;
  std::string seen;
  net.post("userCash", body, [&](std::string text) {
    EXPECT_FALSE(returned);  // the callback runs inside the call
    seen = text;
  });
  returned = true;

  EXPECT_EQ(seen, R"({"code":0})");
  CapturedRequest r = capture.last();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/game/userCash");
  EXPECT_EQ(r.header("Content-Type"), "application/json");
  EXPECT_EQ(r.header("paramaters"), "no-cache");
  EXPECT_EQ(r.header("Connection"), "keep-alive");
  EXPECT_EQ(r.header("Content-Length"), std::to_string(body.size()));
  EXPECT_EQ(r.body, body);
}

TEST_F(NetMgrTest, GamePushSendsTheGameIdAndSecretToThePushEndpoint) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code":0,"data":[]})", "application/json");
  });
  // Unlike NET_URL, this address is used as it stands, with no operation code added.
  settings.pushUrl = capture.url("/server/public/push/data");
  settings.gameId = "velko";
  settings.screct = "c0ffee00c0ffee00c0ffee00c0ffee00";
  std::string seen;
  net.gamePush([&](std::string text) { seen = text; });
  EXPECT_EQ(seen, R"({"code":0,"data":[]})");
  CapturedRequest r = capture.last();
  EXPECT_EQ(r.path, "/server/public/push/data");
  EXPECT_EQ(r.header("paramaters"), "no-cache");
  // The text is compared whole, so the order of the keys and the lack of spaces count too.
  EXPECT_EQ(r.body, R"({"game":"velko","screct":"c0ffee00c0ffee00c0ffee00c0ffee00"})");
}

TEST_F(NetMgrTest, AnswersAndFailuresReachTheRightCallback) {
  CaptureServer capture([](const httplib::Request& req, httplib::Response& res) {
    if (req.path.ends_with("/empty")) {
      res.status = 200;
    } else if (req.path.ends_with("/html")) {
      res.set_content("<html>busy</html>", "text/html");
    } else if (req.path.ends_with("/error")) {
      res.status = 500;
      // The body is valid JSON, yet the status alone decides: the failure callback runs and the
      // text never reaches the caller.
      res.set_content(R"({"code":-10})", "application/json");
    } else if (req.path.ends_with("/missing")) {
      res.status = 404;
    } else if (req.path.ends_with("/large")) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    }
  });
  settings.NET_URL = capture.url("/api/game/");
  // The 4096 bytes of the "large" answer exceed this limit, while the other answers stay well
  // below it.
  net.maxAnswerBytes = 1024;
  struct Case {
    const char* code;
    int answers;
    int failures;
    const char* text;
  } cases[] = {
      {"empty", 1, 0, ""},                    // an empty answer is handed over as the empty text
      {"html", 1, 0, "<html>busy</html>"},    // not JSON: handed over unchanged
      {"error", 0, 1, ""},                    // an HTTP error status is a transport failure
      {"missing", 0, 1, ""},
      {"large", 0, 1, ""},                    // larger than the answer limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Outcome o = postAndSee(net, c.code, "{}");
    EXPECT_EQ(o.answers, c.answers);
    EXPECT_EQ(o.failures, c.failures);
    EXPECT_EQ(o.text, c.text);
    // Without a failure callback a failure is silent.
    Outcome silent = postAndSee(net, c.code, "{}", /*withFailure=*/false);
    // With no handler to count failures, only the answers can be compared; for a failing code this
    // shows that the answer callback is not used in its place.
    EXPECT_EQ(silent.answers, c.answers);
  }

  // The push request calls nothing when it fails.
  settings.pushUrl = capture.url("/push/error");
  int pushAnswers = 0;
  net.gamePush([&](std::string) { ++pushAnswers; });
  EXPECT_EQ(pushAnswers, 0);
}

TEST_F(NetMgrTest, NoServerListeningIsATransportFailure) {
  settings.NET_URL = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/api/game/";
  Outcome o = postAndSee(net, "gameSetting", R"({"game":"Pellaro","os":0,"channel":"tt"})");
  EXPECT_EQ(o.answers, 0);
  EXPECT_EQ(o.failures, 1);

  settings.NET_URL = "file:///etc/";  // only HTTP(S) is spoken
  Outcome local = postAndSee(net, "passwd", "{}");
  EXPECT_EQ(local.answers, 0);
  EXPECT_EQ(local.failures, 1);
}

TEST_F(NetMgrTest, AServerThatDoesNotAnswerInTimeIsAFailure) {
  // The handler needs the server that is being built with it. It captures this pointer by
  // reference, so it sees the address stored below, before the first request is sent.
  CaptureServer* self = nullptr;
  CaptureServer capture([&self](const httplib::Request&, httplib::Response& res) {
    self->waitForRelease();
    res.set_content(R"({"code":0})", "application/json");
  });
  self = &capture;
  settings.NET_URL = capture.url("/api/game/");
  // The handler holds its answer until release(), which comes after post has returned, so the
  // request can only end by this timeout.
  net.responseTimeout_ms = 300;
  Outcome o = postAndSee(net, "gameSetting", "{}");
  // Lets the waiting handler finish, so that it is not still blocked when the server is torn down.
  capture.release();
  EXPECT_EQ(o.answers, 0);
  EXPECT_EQ(o.failures, 1);
  // A single request arrived: the client does not try again after a timeout.
  EXPECT_EQ(capture.count(), 1);
}

TEST_F(NetMgrTest, TheRequestIsLoggedAtDebugLevelAndThePushSecretNever) {
  std::ostringstream lines;
  // The default logger is shared by the whole process, so it is kept here and put back before
  // lines goes out of scope; later log lines would otherwise go to a destroyed stream.
  auto previous = spdlog::default_logger();
  auto logger = std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(lines));
  // A new spdlog logger starts at info level and would drop the debug line this test looks for.
  logger->set_level(spdlog::level::debug);
  spdlog::set_default_logger(logger);

  CaptureServer capture([](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  settings.NET_URL = capture.url("/api/game/");
  settings.pushUrl = capture.url("/server/public/push/data");
  settings.screct = "5ec2e75ec2e75ec2e75ec2e75ec2e7aa";
  net.post("userInfo", R"({"openid":"o1"})", [](std::string) {});
  net.gamePush([](std::string) {});
  spdlog::set_default_logger(previous);

  EXPECT_NE(lines.str().find(R"(test_NetArgs—userInfo_|_{"openid":"o1"})"), std::string::npos) << lines.str();
  // Looks for the start of the secret only, so a shortened copy in the log would be found as well.
  EXPECT_EQ(lines.str().find("5ec2e75ec2e7"), std::string::npos);
}

// Every operation's request, built as the game builds it, against the real server.
TEST_F(NetMgrTest, EveryOperationAgainstTheGameServer) {
  ServerProcess server;
  ASSERT_EQ(server.admin({"invite", "set", "--openid", "o1", "--uuid", "f1", "--status", "2"}).exitCode, 0);
  ASSERT_EQ(server.admin({"account", "set", "--openid", "o1", "--friend-level", "1", "--next-exp", "5"}).exitCode, 0);
  ASSERT_EQ(server.admin({"push", "add", "--name", "Delta"}).exitCode, 0);
  // The amounts set here, 30 and 50 with goods id 83003, are the ones the two cash requests below
  // ask for.
  ASSERT_EQ(server.admin({"tier", "set", "--op", "gameCash", "--amount", "30"}).exitCode, 0);
  ASSERT_EQ(server.admin({"tier", "set", "--op", "userCash", "--amount", "50", "--goods-id", "83003"}).exitCode, 0);
  settings.NET_URL = server.baseUrl();
  settings.pushUrl = server.pushUrl();
  settings.screct = server.secrets().pushSecret;
  const std::string key = server.secrets().signingKey;
  const std::string game = settings.myPlatformData.game;

  auto identity = [&](const std::string& openid) {
    // ordered_json keeps the order of insertion, so dump() writes the fields in the order they are
    // assigned here.
    Json b;
    b["openid"] = openid;
    b["game"] = game;
    b["channel"] = "tt";
    b["os"] = settings.myPlatformData.os;
    return b;
  };
  Json setting;
  setting["game"] = game;
  setting["os"] = 0;
  setting["channel"] = "tt";
  Json gameCash = identity("o1");
  gameCash["amount"] = 30;
  // The signed text lists the fields by name with the key last, and the body's "game" appears in
  // it as gameid. For userCash, goods_id falls between gameid and openid.
  gameCash["sign"] = NetMgr::GetMD5("amount=30&gameid=" + game + "&openid=o1&key=" + key);
  Json userCash = identity("o1");
  userCash["amount"] = 50;
  userCash["goods_id"] = "83003";
  userCash["sign"] = NetMgr::GetMD5("amount=50&gameid=" + game + "&goods_id=83003&openid=o1&key=" + key);
  Json email;
  email["game"] = game;
  email["os"] = 0;
  email["email"] = "ana@example.com";

  struct Case {
    const char* code;
    Json body;
    const char* field;  // a field the caller reads from "data"
  } cases[] = {
      {"gameSetting", setting, "timestemp"}, {"gameCash", gameCash, "amount"},
      {"userCash", userCash, "goods_id"},    {"userEmail", email, "id"},
      {"userInvite", identity("o1"), "list"}, {"userInfo", identity("o1"), "friend_level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Outcome o = postAndSee(net, c.code, c.body.dump());
    // Stops here when no answer came, because parsing the empty text below would throw.
    ASSERT_EQ(o.answers, 1);
    Json answer = Json::parse(o.text);
    EXPECT_EQ(answer["code"], 0) << o.text;
    EXPECT_TRUE(answer["data"].contains(c.field)) << o.text;
  }
  Json invites = Json::parse(postAndSee(net, "userInvite", identity("o1").dump()).text);
  // The one success is friend f1, whose invite was set to status 2 at the start.
  EXPECT_EQ(invites["data"]["success_num"], 1);
  // The loop above has already sent this same gameCash body once, and the repeat is turned down
  // with code -15.
  Json again = Json::parse(postAndSee(net, "gameCash", gameCash.dump()).text);
  EXPECT_EQ(again["code"], -15);

  std::string push;
  net.gamePush([&](std::string text) { push = text; });
  Json pushed = Json::parse(push);
  EXPECT_EQ(pushed["code"], 0);
  EXPECT_EQ(pushed["data"][0]["game_name"], "Delta");
  settings.screct = "not the secret";
  net.gamePush([&](std::string text) { push = text; });
  // The refusal is an ordinary answer, so the callback runs and replaces push. Had it not run,
  // push would still hold the earlier answer with code 0.
  EXPECT_EQ(Json::parse(push)["code"], -12);
}

}  // namespace
