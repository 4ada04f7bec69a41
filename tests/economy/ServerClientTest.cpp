/*
 * Runs the HTTP client against local counterparts: a scripted server, a raw socket that stays
 * silent or sends garbage, a closed port, and the game server itself. A test posts, then steps
 * frames of a headless engine until a callback has arrived, because answers are delivered at the
 * start of a later frame on the main thread. Requests are sent one at a time in the order posted,
 * and several tests use this by treating the answer to a later request as proof that the earlier
 * one is finished. Without an engine, post answers before it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/GameSettings.h"
#include "economy/ServerClient.h"
#include "engine/Engine.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/CaptureServer.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RawListener.h"
#include "tests/support/TestEngine.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Generous: only a client that is really stuck takes this long.
constexpr auto kPatience = 30s;

// What one request ended in, and where.
struct Outcome {
  // Counters and not flags, so that a callback called twice, or both callbacks for one request,
  // shows up in the checks.
  int answers = 0;
  int failures = 0;
  std::string text;
  int64_t postedAt = -1;     // the frame that posted
  int64_t answeredAt = -1;   // the frame whose start delivered the callback
  bool insidePost = false;
  bool onMainThread = false;
  bool settled() const { return answers + failures > 0; }
};

// A headless engine and its server client; the test steps frames while it waits.
class ServerClientTest : public ::testing::Test {
 protected:
  ServerClient& net() { return ServerClient::of(*eng); }
  GameSettings& settings() { return GameSettings::of(*eng); }

  // Posts and returns at once; `o` is filled in as the answer comes.
  void postInto(Outcome& o, const std::string& code, const std::string& args, bool withFailure = true) {
    // True only while post is running, so a callback made from inside post is recognised. It is
    // shared because the callbacks outlive this function.
    auto posting = std::make_shared<bool>(true);
    // Runs inside whichever callback comes and records the frame and thread it came on. It holds a
    // reference to the Outcome, which therefore has to live until the answer is in.
    auto note = [&o, this, posting, main = std::this_thread::get_id()] {
      o.answeredAt = eng->time().frameCount;
      o.insidePost = *posting;
      o.onMainThread = std::this_thread::get_id() == main;
    };
    // Stays empty when no failure callback is wanted, which is how post receives a request whose
    // failure nobody listens to.
    CallBack<> fail;
    if (withFailure)
      fail = [&o, note] {
        ++o.failures;
        note();
      };
    o.postedAt = eng->time().frameCount;
    net().post(
        code, args,
        [&o, note](std::string text) {
          ++o.answers;
          o.text = std::move(text);
          note();
        },
        fail);
    *posting = false;
  }
  // Frames until `done`, polling; false when it never came.
  bool stepUntil(const std::function<bool()>& done) {
    // The limit is wall-clock time because the server works in real time, while headless frames
    // pass as fast as the loop runs.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      eng->stepHeadless();
      // Gives the threads that carry the request and serve it a chance to run between frames.
      std::this_thread::yield();
    }
    return true;
  }
  Outcome postAndWait(const std::string& code, const std::string& args) {
    Outcome o;
    postInto(o, code, args);
    EXPECT_TRUE(stepUntil([&] { return o.settled(); })) << code;
    return o;
  }

  TestEngine eng;
};

// The last case has the form of the text signed for a cash request: fields in alphabetical order,
// then the key.
TEST(ServerClientMd5, DigestIsThirtyTwoLowerCaseHexDigits) {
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
  for (const Case& c : cases) EXPECT_EQ(ServerClient::GetMD5(c.text), c.md5) << c.text;
}

TEST_F(ServerClientTest, TheAnswerComesOnTheMainThreadAtALaterFrameWithTheRequestAsTheServerExpects) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code":0})", "application/json");
  });
  // The operation name is appended to this base as it stands, so the base has to end in a slash:
  // "/api/game/" and "userCash" give "/api/game/userCash".
  settings().NET_URL = capture.url("/api/game/");
  // The note makes the byte count differ from the character count: its two characters take six
  // bytes in UTF-8. Content-Length must be the number of bytes, or the server would read a
  // truncated body.
  const std::string body = R"({"openid":"o1","game":"Pellaro","channel":"tt","os":0,"amount":30,"goods_id":"83002","sign":"ab","note":"提现"})";
  eng->stepHeadless();

  Outcome o;
  postInto(o, "userCash", body);
  // No frame has been stepped since the post, so an answer here could only have come from inside
  // it.
  EXPECT_FALSE(o.settled()) << "nothing is answered inside post";
  ASSERT_TRUE(stepUntil([&] { return o.settled(); }));
  EXPECT_EQ(o.answers, 1);
  EXPECT_EQ(o.text, R"({"code":0})");
  EXPECT_FALSE(o.insidePost);
  EXPECT_TRUE(o.onMainThread);
  // Strictly later: an answer delivered within the posting frame would reach the game code while
  // that code may still be running.
  EXPECT_GT(o.answeredAt, o.postedAt);

  CapturedRequest r = capture.last();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/game/userCash");
  EXPECT_EQ(r.header("Content-Type"), "application/json");
  // The header name is compared as the client sends it, spelling included.
  EXPECT_EQ(r.header("paramaters"), "no-cache");
  EXPECT_EQ(r.header("Connection"), "keep-alive");
  EXPECT_EQ(r.header("Content-Length"), std::to_string(body.size()));
  EXPECT_EQ(r.body, body);
}

TEST_F(ServerClientTest, GamePushSendsTheGameIdAndSecretToThePushEndpoint) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code":0,"data":[]})", "application/json");
  });
  // Unlike NET_URL this is the complete address; no operation name is added to it.
  settings().pushUrl = capture.url("/server/public/push/data");
  settings().gameId = "velko";
  settings().screct = "c0ffee00c0ffee00c0ffee00c0ffee00";
  std::string seen;
  net().gamePush([&](std::string text) { seen = text; });
  // An empty string stands for "not answered yet", which works because this server's answer is
  // never empty.
  ASSERT_TRUE(stepUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, R"({"code":0,"data":[]})");
  CapturedRequest r = capture.last();
  EXPECT_EQ(r.path, "/server/public/push/data");
  EXPECT_EQ(r.header("paramaters"), "no-cache");
  EXPECT_EQ(r.body, R"({"game":"velko","screct":"c0ffee00c0ffee00c0ffee00c0ffee00"})");
}

// Every failure reaches the failure callback and leaves one warning that names the operation and
// the reason, and never the body; an answer of any text reaches the answer callback.
TEST_F(ServerClientTest, AnswersAndFailuresReachTheRightCallbackAndEachFailureIsLoggedOnce) {
  // The last part of the path picks the reply, so the operation name in each case below selects
  // its own server behaviour.
  CaptureServer capture([](const httplib::Request& req, httplib::Response& res) {
    if (req.path.ends_with("/empty")) {
      res.status = 200;
    } else if (req.path.ends_with("/html")) {
      res.set_content("<html>busy</html>", "text/html");
    } else if (req.path.ends_with("/error")) {
      res.status = 500;
      res.set_content(R"({"code":-10})", "application/json");
    } else if (req.path.ends_with("/missing")) {
      res.status = 404;
    } else if (req.path.ends_with("/large")) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    }
  });
  RawListener garbage("garbage that is no HTTP\r\n\r\n");
  // Nothing listens on this port, so the connection itself fails and no HTTP status exists.
  const std::string refused = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/api/game/";
  // Low enough that the 4096 bytes of the "large" reply exceed it, while the other replies stay
  // well below.
  net().maxAnswerBytes = 1024;
  struct Case {
    std::string base;
    const char* code;
    int answers;
    const char* text;
    const char* reason;  // in the warning; none for an answer
  } cases[] = {
      {capture.url("/api/game/"), "empty", 1, "", nullptr},  // an empty answer is handed over as the empty text
      {capture.url("/api/game/"), "html", 1, "<html>busy</html>", nullptr},  // not JSON: handed over unchanged
      {capture.url("/api/game/"), "error", 0, "", "HTTP status 500"},        // an HTTP error status fails
      {capture.url("/api/game/"), "missing", 0, "", "HTTP status 404"},
      {capture.url("/api/game/"), "large", 0, "", "answer larger than 1024 bytes"},
      {garbage.url("/api/game/"), "garbage", 0, "", "request garbage failed: "},
      {refused, "refused", 0, "", "request refused failed: "},
      {"file:///etc/", "passwd", 0, "", "request passwd failed: "},  // only HTTP(S) is spoken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    settings().NET_URL = c.base;
    // A new capture for each case, so the line count below covers this one request only.
    LogCapture log;
    Outcome o = postAndWait(c.code, R"({"openid":"o1","sign":"5ec2e7"})");
    EXPECT_EQ(o.answers, c.answers);
    // Together with the line above this demands exactly one callback: a failure where no answer is
    // expected, and none where one is.
    EXPECT_EQ(o.failures, 1 - c.answers);
    EXPECT_EQ(o.text, c.text);
    const std::string lines = log.text();
    if (c.reason) {
      // rfind with position 0 finds the text only at the very start, so the warning must be the
      // first thing logged.
      EXPECT_EQ(lines.rfind("warning request " + std::string(c.code) + " failed: ", 0), 0u) << lines;
      EXPECT_NE(lines.find(c.reason), std::string::npos) << lines;
      EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    } else {
      EXPECT_EQ(lines, "");
    }
    // 5ec2e7 is the signature in the posted body. It must stay out of the log for answers and
    // failures alike.
    EXPECT_EQ(lines.find("5ec2e7"), std::string::npos);

    // Without a failure callback a failure is silent; the request after it is answered after it.
    Outcome quiet, next;
    postInto(quiet, c.code, "{}", /*withFailure=*/false);
    // The address changes while the quiet request may still be waiting, so post has to take the
    // URL at the time of the call.
    settings().NET_URL = capture.url("/api/game/");
    postInto(next, "html", "{}");
    // Only the second request is waited for. Requests run in order, so by then the quiet one is
    // finished too and its counter is final.
    ASSERT_TRUE(stepUntil([&] { return next.settled(); }));
    EXPECT_EQ(quiet.answers, c.answers);
  }

  // The push request calls nothing when it fails.
  settings().pushUrl = capture.url("/push/error");
  int pushAnswers = 0;
  net().gamePush([&](std::string) { ++pushAnswers; });
  // A failed push gives no sign of its own. The answer to this later request shows that the push
  // is over, which makes the zero below meaningful.
  Outcome after = postAndWait("html", "{}");
  EXPECT_EQ(pushAnswers, 0);
}

TEST_F(ServerClientTest, AServerThatDoesNotAnswerInTimeIsAFailure) {
  // The handler needs the server that is still being constructed, so it reaches it through this
  // pointer. The pointer is set before the first request is posted.
  CaptureServer* self = nullptr;
  CaptureServer capture([&self](const httplib::Request&, httplib::Response& res) {
    self->waitForRelease();
    res.set_content(R"({"code":0})", "application/json");
  });
  self = &capture;
  settings().NET_URL = capture.url("/api/game/");
  // Replaces the usual long timeout so that the failure comes quickly.
  net().responseTimeout_ms = 300;
  LogCapture log;
  Outcome o = postAndWait("gameSetting", "{}");
  // Lets the handler return, as it is still held in waitForRelease.
  capture.release();
  EXPECT_EQ(o.answers, 0);
  EXPECT_EQ(o.failures, 1);
  // The request arrived once, so a timeout does not make the client send it again. Repeating a
  // cash request could pay twice.
  EXPECT_EQ(capture.count(), 1);
  EXPECT_NE(log.text().find("warning request gameSetting failed: "), std::string::npos) << log.text();
}

// One at a time, in the order posted: the second reaches the server only once the first is done.
TEST_F(ServerClientTest, RequestsRunOneAtATimeInTheOrderPosted) {
  CaptureServer* self = nullptr;
  CaptureServer capture([&self](const httplib::Request& req, httplib::Response& res) {
    if (req.path.ends_with("/first")) self->waitForRelease();
    // Answers with the last part of the path, so "/api/game/second" gives "second" and each text
    // shows which request it belongs to.
    res.set_content(req.path.substr(req.path.rfind('/') + 1), "text/plain");
  });
  self = &capture;
  settings().NET_URL = capture.url("/api/game/");
  Outcome first, second, third;
  postInto(first, "first", "{}");
  postInto(second, "second", "{}");
  postInto(third, "third", "{}");
  ASSERT_TRUE(stepUntil([&] { return capture.count() == 1; }));
  // Gives a second request ample opportunity to go out while the first is held, before the count
  // is checked.
  for (int i = 0; i < 30; ++i) eng->stepHeadless();
  EXPECT_EQ(capture.count(), 1) << "the others wait for the first";
  EXPECT_FALSE(first.settled());
  capture.release();
  ASSERT_TRUE(stepUntil([&] { return third.settled(); }));
  EXPECT_EQ(first.text, "first");
  EXPECT_EQ(second.text, "second");
  EXPECT_EQ(third.text, "third");
  // Equal frames are allowed: two finished answers may be delivered at the start of the same
  // frame, as long as their order holds.
  EXPECT_LE(first.answeredAt, second.answeredAt);
  EXPECT_LE(second.answeredAt, third.answeredAt);
}

// A server that accepts and never answers: frames go on, and a cancel stops the request at once,
// so the next one is served long before the 90 s answer timeout.
TEST_F(ServerClientTest, ASilentServerNeverHoldsTheFramesAndCancelStopsIt) {
  RawListener silent;
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  settings().NET_URL = silent.url("/api/game/");
  int called = 0;
  const ServerClient::Ticket inFlight = net().post("gameSetting", "{}", [&](std::string) { ++called; }, [&] { ++called; });
  const ServerClient::Ticket queued = net().post("userInfo", "{}", [&](std::string) { ++called; }, [&] { ++called; });
  // The connection must be open before the cancel, or the test would only show that a request not
  // yet sent can be dropped.
  ASSERT_TRUE(stepUntil([&] { return silent.accepted() == 1; }));
  const int64_t frame = eng->time().frameCount;
  for (int i = 0; i < 120; ++i) eng->stepHeadless();
  EXPECT_EQ(eng->time().frameCount, frame + 120);
  // The waiting request is cancelled first. The other way round, ending the active one could let
  // this one start before its own cancel arrived.
  net().cancel(queued);
  net().cancel(inFlight);
  net().cancel(inFlight);  // twice, or after it is done: nothing happens

  settings().NET_URL = capture.url("/api/game/");
  Outcome next = postAndWait("userInfo", "{}");
  EXPECT_EQ(next.text, "ok");
  // A few more frames, in case a callback of a cancelled request was still on its way.
  for (int i = 0; i < 10; ++i) eng->stepHeadless();
  EXPECT_EQ(called, 0);
  EXPECT_EQ(silent.accepted(), 1) << "the queued request was dropped before it was sent";
}

// Closing the game while a request is in flight neither waits for the server nor delivers
// anything afterwards: to a silent server, or to one whose answer comes during the teardown.
TEST_F(ServerClientTest, TeardownStopsTheRequestInFlightAndDeliversNothing) {
  RawListener silent;
  CaptureServer* self = nullptr;
  // This server holds its answer until the teardown has been started, so that the two can overlap.
  CaptureServer late([&self](const httplib::Request&, httplib::Response& res) {
    self->waitForRelease();
    res.set_content(R"({"code":0})", "application/json");
  });
  self = &late;
  struct Case {
    std::string url;
    std::function<bool()> inFlight;
    std::function<void()> whileClosing;
  } cases[] = {
      {silent.url("/api/game/"), [&] { return silent.accepted() >= 1; }, [] {}},
      {late.url("/api/game/"), [&] { return late.count() >= 1; }, [&] { late.release(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    TestEngine game;
    // The callbacks share ownership of the counter, so it outlives the engine being destroyed, and
    // it is atomic because that happens on another thread.
    auto called = std::make_shared<std::atomic<int>>(0);
    GameSettings::of(*game).NET_URL = c.url;
    ServerClient& client = ServerClient::of(*game);
    client.post("gameSetting", "{}", [called](std::string) { ++*called; }, [called] { ++*called; });
    client.post("userInfo", "{}", [called](std::string) { ++*called; }, [called] { ++*called; });
    const auto until = std::chrono::steady_clock::now() + kPatience;
    // stepUntil would step the fixture's engine, so this engine needs a loop of its own.
    while (!c.inFlight() && std::chrono::steady_clock::now() < until) {
      game->stepHeadless();
      std::this_thread::yield();
    }
    ASSERT_TRUE(c.inFlight());
    // The engine is destroyed on another thread so that this one can release the late answer in
    // the meantime and put a limit on the wait.
    auto closing = std::async(std::launch::async, [&game] { game.engine.reset(); });
    c.whileClosing();
    ASSERT_EQ(closing.wait_for(kPatience), std::future_status::ready) << "the teardown waits for the server";
    // Neither the active request nor the one queued behind it may call back, whether to report an
    // answer or a failure.
    EXPECT_EQ(*called, 0);
  }
}

// Tools and benchmarks use the client without an engine: a post answers before it returns.
TEST(ServerClientWithoutEngine, APostAnswersBeforeItReturns) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  GameSettings settings;
  settings.NET_URL = capture.url("/api/game/");
  const ServerClient net(settings);
  std::string seen;
  net.post("userInfo", "{}", [&](std::string text) { seen = text; });
  // No frame is stepped here; without an engine there is none to wait for.
  EXPECT_EQ(seen, "{}");
  // The client was built from these settings and sees the change, so it refers to them and does
  // not keep a copy. They have to outlive it.
  settings.NET_URL = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/api/game/";
  int failures = 0;
  net.post("userInfo", "{}", nullptr, [&] { ++failures; });
  EXPECT_EQ(failures, 1);
}

TEST_F(ServerClientTest, TheRequestIsLoggedAtDebugLevelWithoutItsSignatureAndThePushSecretNever) {
  LogCapture lines;
  // The request line is written at debug level and would otherwise be filtered out.
  spdlog::default_logger()->set_level(spdlog::level::debug);
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  settings().NET_URL = capture.url("/api/game/");
  settings().pushUrl = capture.url("/server/public/push/data");
  settings().screct = "5ec2e75ec2e75ec2e75ec2e75ec2e7aa";
  bool pushed = false;
  net().post("userInfo", R"({"openid":"o1"})", [](std::string) {});
  net().post("gameCash", R"({"openid":"o1","amount":30,"sign":"0123456789abcdef"})", [](std::string) {});
  net().gamePush([&](std::string) { pushed = true; });
  // The push was posted last, so its answer means that the two requests before it have been logged
  // and finished as well.
  ASSERT_TRUE(stepUntil([&] { return pushed; }));

  EXPECT_NE(lines.text().find(R"(test_NetArgs—userInfo_|_{"openid":"o1"})"), std::string::npos) << lines.text();
  // Only the value of "sign" is replaced by the ellipsis; the other fields stay readable.
  EXPECT_NE(lines.text().find(R"(test_NetArgs—gameCash_|_{"openid":"o1","amount":30,"sign":"…"})"), std::string::npos)
      << lines.text();
  EXPECT_EQ(lines.text().find("0123456789abcdef"), std::string::npos);
  // Looks for the first twelve characters of the secret, so that a shortened form in the log is
  // found too.
  EXPECT_EQ(lines.text().find("5ec2e75ec2e7"), std::string::npos);
}

// Every operation's request, built as the game builds it, against the real server.
TEST_F(ServerClientTest, EveryOperationAgainstTheGameServer) {
  ServerProcess server;
  // The server starts without the data the operations ask for. The two tiers must match the
  // amounts and goods id posted below, 30 and 50 with 83003, for the cash requests to be accepted.
  ASSERT_EQ(server.admin({"invite", "set", "--openid", "o1", "--uuid", "f1", "--status", "2"}).exitCode, 0);
  ASSERT_EQ(server.admin({"account", "set", "--openid", "o1", "--friend-level", "1", "--next-exp", "5"}).exitCode, 0);
  ASSERT_EQ(server.admin({"push", "add", "--name", "Delta"}).exitCode, 0);
  ASSERT_EQ(server.admin({"tier", "set", "--op", "gameCash", "--amount", "30"}).exitCode, 0);
  ASSERT_EQ(server.admin({"tier", "set", "--op", "userCash", "--amount", "50", "--goods-id", "83003"}).exitCode, 0);
  settings().NET_URL = server.baseUrl();
  settings().pushUrl = server.pushUrl();
  settings().screct = server.secrets().pushSecret;
  // The key comes from the running server, so the signatures below agree with what it computes.
  const std::string key = server.secrets().signingKey;
  const std::string game = settings().myPlatformData.game;

  // Builds the fields that four of the operations have in common. ordered_json keeps them in the
  // order they are added, and so does the dumped body.
  auto identity = [&](const std::string& openid) {
    Json b;
    b["openid"] = openid;
    b["game"] = game;
    b["channel"] = "tt";
    b["os"] = settings().myPlatformData.os;
    return b;
  };
  Json setting;
  setting["game"] = game;
  setting["os"] = 0;
  setting["channel"] = "tt";
  Json gameCash = identity("o1");
  gameCash["amount"] = 30;
  // The signed text is not the body: it calls the field "gameid" where the body has "game", lists
  // the fields alphabetically and ends with the key.
  gameCash["sign"] = ServerClient::GetMD5("amount=30&gameid=" + game + "&openid=o1&key=" + key);
  Json userCash = identity("o1");
  userCash["amount"] = 50;
  userCash["goods_id"] = "83003";
  // goods_id is signed as well and takes its alphabetical place between gameid and openid.
  userCash["sign"] = ServerClient::GetMD5("amount=50&gameid=" + game + "&goods_id=83003&openid=o1&key=" + key);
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
    Outcome o = postAndWait(c.code, c.body.dump());
    ASSERT_EQ(o.answers, 1);
    Json answer = Json::parse(o.text);
    EXPECT_EQ(answer["code"], 0) << o.text;
    EXPECT_TRUE(answer["data"].contains(c.field)) << o.text;
  }
  Json invites = Json::parse(postAndWait("userInvite", identity("o1").dump()).text);
  // The one invite seeded with status 2 counts as the success.
  EXPECT_EQ(invites["data"]["success_num"], 1);
  // The same cash request went through in the loop above, so this repeat is turned down with -15.
  // It still arrives as an answer, since the refusal is a code inside the JSON.
  Json again = Json::parse(postAndWait("gameCash", gameCash.dump()).text);
  EXPECT_EQ(again["code"], -15);

  std::string push;
  net().gamePush([&](std::string text) { push = text; });
  ASSERT_TRUE(stepUntil([&] { return !push.empty(); }));
  Json pushed = Json::parse(push);
  EXPECT_EQ(pushed["code"], 0);
  EXPECT_EQ(pushed["data"][0]["game_name"], "Delta");
  // A wrong secret also comes back through the answer callback, with code -12, and not as a failed
  // request.
  settings().screct = "not the secret";
  // Must be emptied first, or the wait below would end at once on the previous answer.
  push.clear();
  net().gamePush([&](std::string text) { push = text; });
  ASSERT_TRUE(stepUntil([&] { return !push.empty(); }));
  EXPECT_EQ(Json::parse(push)["code"], -12);
}

}  // namespace
