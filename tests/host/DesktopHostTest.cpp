/*
 * Exercises DesktopHost through the same pair of channels the bridge uses: a method name with a
 * string argument going in, and a callback name with a string payload coming back on a later
 * frame. The fixture owns the engine, the data folder and the recordings, while the host can be
 * destroyed and rebuilt on top of them, which is how the tests imitate a second run of the
 * program. Side effects are read from the fake desktop, the host's screens and the log file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/DesktopHost.h"
#include "tests/support/TestEngine.h"

namespace {

// Writes into vectors owned by the fixture, because the host owns this object and takes it along
// when it is replaced; the recordings survive a restart.
struct FakeDesktop : DesktopServices {
  std::vector<std::string>* clipboard;
  std::vector<std::string>* opened;
  FakeDesktop(std::vector<std::string>* c, std::vector<std::string>* o) : clipboard(c), opened(o) {}
  bool setClipboard(const std::string& text) override {
    clipboard->push_back(text);
    return true;
  }
  bool openUrl(const std::string& url) override {
    opened->push_back(url);
    return true;
  }
};

struct Answer {
  std::string callback, payload;
  // Lets whole answer lists be compared in one EXPECT_EQ.
  bool operator==(const Answer&) const = default;
};

// A desktop host on a fresh data folder, with the desktop's clipboard and URL handler recorded.
struct DesktopFixture {
  TestEngine engine;
  std::vector<std::string> clipboard, opened;
  std::vector<Answer> answers;
  // Declared last, so it is destroyed before the engine and the vectors that it refers to.
  std::unique_ptr<DesktopHost> host;

  explicit DesktopFixture(HostOptions options = {}) { start(std::move(options)); }

  // Also serves as a restart: the data folder stays the same whatever the caller put in dataDir,
  // so files of the earlier run are found again.
  void start(HostOptions options) {
    options.dataDir = engine.dir.path();
    // Ends the old host before the new one is built; a plain assignment would construct the new
    // one first and have both on the same data folder.
    host.reset();
    host = std::make_unique<DesktopHost>(*engine, std::move(options),
                                         std::make_unique<FakeDesktop>(&clipboard, &opened));
    host->connect([this](const std::string& c, const std::string& p) { answers.push_back({c, p}); });
  }
  // Calls the host and lets its answers arrive.
  std::vector<Answer> ask(const std::string& method, const std::string& argument = "0") {
    // Only answers delivered during this call are returned, though one still queued from an
    // earlier direct call would be among them.
    answers.clear();
    host->call(method, argument);
    engine->stepHeadless();
    return answers;
  }
  std::vector<nlohmann::json> logLines() const {
    std::ifstream in(engine.dir.path() / HostLog::fileName());
    std::vector<nlohmann::json> lines;
    // Parsing throws on a malformed line, so reading the log also checks that each line is
    // complete JSON.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

}  // namespace

TEST(DesktopHost, AnswersTheStartUpQuestions) {
  DesktopFixture f;
  auto platform = f.ask("initPlatformSDK", "");
  ASSERT_EQ(platform.size(), 1u);
  EXPECT_EQ(platform[0].callback, "PlatformSDK_CallBack");
  // The payload is itself JSON text and needs a second parse.
  auto json = nlohmann::json::parse(platform[0].payload);
  EXPECT_EQ(json["game"], "Pellaro");
  EXPECT_TRUE(json["channel"].is_string());
  EXPECT_TRUE(json["os"].is_number_integer());

  EXPECT_EQ(f.ask("initVersion"), (std::vector<Answer>{{"initVersionCallBack", PELLARO_VERSION}}));
  EXPECT_EQ(f.ask("isEnabledNotice"), (std::vector<Answer>{{"isEnabledNoticeCallBack", "1"}}));
  auto language = f.ask("askLanguage");
  ASSERT_EQ(language.size(), 1u);
  EXPECT_EQ(language[0].callback, "SystemLanguage");
  EXPECT_FALSE(language[0].payload.empty());
  // Neither a one-way report nor an unknown method produces an answer, and neither may throw.
  EXPECT_TRUE(f.ask("UploadforNewplay").empty());
  EXPECT_TRUE(f.ask("noSuchMethod").empty());
}

TEST(DesktopHost, AnswersArriveAtTheNextFrameStart) {
  DesktopFixture f;
  f.host->call("initVersion", "0");
  // The answer must not arrive inside call(), so a caller is never re-entered before its own
  // statement has finished.
  EXPECT_TRUE(f.answers.empty());
  f.engine->stepHeadless();
  EXPECT_EQ(f.answers.size(), 1u);
}

TEST(DesktopHost, EveryCallAndAnswerIsLoggedAsOneJsonLine) {
  DesktopFixture f;
  // Three frames at 60 per second put the first entry at 0.05 s.
  f.engine->runFrames(3);
  f.ask("statisticalYMEvents", R"({"evenid":"loading_start","value":"1"})");
  f.ask("initVersion");
  auto lines = f.logLines();
  // Two calls and one answer: the statistics event has none.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["method"], "statisticalYMEvents");
  EXPECT_EQ(lines[0]["arg"], R"({"evenid":"loading_start","value":"1"})");
  EXPECT_NEAR(lines[0]["t"].get<double>(), 3.0 / 60.0, 1e-6);
  EXPECT_EQ(lines[1]["method"], "initVersion");
  EXPECT_EQ(lines[1]["arg"], "0");
  EXPECT_EQ(lines[2]["callback"], "initVersionCallBack");
  EXPECT_EQ(lines[2]["payload"], PELLARO_VERSION);
  EXPECT_GT(lines[2]["t"].get<double>(), lines[0]["t"].get<double>());
  // Keys in this order: the time first, then what passed.
  std::ifstream in(f.engine.dir.path() / HostLog::fileName());
  // Read as raw text, since nlohmann::json sorts object keys and the parsed lines no longer show
  // the written order.
  std::string first;
  std::getline(in, first);
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // test.
  EXPECT_EQ(first.rfind(R"({"t":)", 0), 0u);
  EXPECT_NE(first.find(R"("method":"statisticalYMEvents","arg":)"), std::string::npos);
}

TEST(DesktopHost, TheLogAppendsAcrossRunsAndSurvivesBadBytes) {
  DesktopFixture f;
  // The bytes ff and fe never occur in UTF-8, and a JSON dump throws on them by default; the log
  // must still produce a line that parses.
  f.ask("shareToWx", std::string("AB\xff\xfe", 4));
  f.start({});
  f.ask("initVersion");
  auto lines = f.logLines();
  // One line from the first run, then the call and its answer from the second: reopening the log
  // must not truncate it.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["method"], "shareToWx");
  EXPECT_EQ(lines[1]["method"], "initVersion");
}

TEST(DesktopHost, LoginIsAStableGuestAccount) {
  DesktopFixture f;
  auto first = f.ask("wxLogin", "");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].callback, "LoginCallBack");
  auto json = nlohmann::json::parse(first[0].payload);
  EXPECT_EQ(json["code"], 0);
  auto info = json["data"]["user_info"];
  std::string openid = info["openid"];
  EXPECT_EQ(openid.size(), 32u);
  EXPECT_EQ(openid.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(info["invite_code"].get<std::string>().size(), 6u);
  EXPECT_TRUE(info["headurl"].is_string());
  EXPECT_FALSE(info["nickname"].get<std::string>().empty());

  f.start({});  // a new run on the same data folder
  auto again = nlohmann::json::parse(f.ask("wxLogin", "")[0].payload);
  // The whole record is compared, so the invite code, nickname and picture must be as stable as
  // the id.
  EXPECT_EQ(again["data"]["user_info"], info);

  DesktopFixture other;  // another installation
  auto stranger = nlohmann::json::parse(other.ask("wxLogin", "")[0].payload);
  // A separate fixture has its own folder and thus no stored account, so it must come up with a
  // different id.
  EXPECT_NE(stranger["data"]["user_info"]["openid"], openid);
}

TEST(DesktopHost, AnUnreadableAccountFileIsKeptAsideNotOverwritten) {
  DesktopFixture f;
  // The stream written below is a temporary that closes at the end of its statement, so the
  // cut-off JSON is on disk before the login reads it.
  const auto file = f.engine.dir.path() / GuestAccount::fileName();
  { std::ofstream(file) << "{\"openid\": 12"; }
  auto json = nlohmann::json::parse(f.ask("wxLogin", "")[0].payload);
  // A damaged file does not block the login: a full 32-character id is still handed out.
  EXPECT_EQ(json["data"]["user_info"]["openid"].get<std::string>().size(), 32u);
  auto aside = file;
  // Appends to the file name itself, where /= would add a directory level.
  aside += ".unreadable";
  std::ifstream in(aside);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "{\"openid\": 12");
}

TEST(DesktopHost, SharingCopiesTheInviteCode) {
  DesktopFixture f;
  EXPECT_TRUE(f.ask("shareToWx", "K7Q2MZ").empty());
  // An empty code must leave the clipboard alone, so just the first share is recorded.
  f.ask("shareToWx", "");
  EXPECT_EQ(f.clipboard, std::vector<std::string>{"K7Q2MZ"});
  EXPECT_TRUE(f.opened.empty());
  EXPECT_NE(f.host->screens().toast().find("K7Q2MZ"), std::string::npos) << "the player is told";
  // Three seconds of ticks are enough for the message to disappear.
  f.host->screens().tick(3.f);
  EXPECT_TRUE(f.host->screens().toast().empty());
}

TEST(DesktopHost, OnlyWebAndMailAddressesReachTheUrlHandler) {
  HostOptions options;
  options.storeUrl = "https://store.example.org/pellaro";
  options.feedbackUrl = "mailto:feedback@example.org";
  DesktopFixture f(options);
  f.ask("startSearchPNAMEIntent");
  f.ask("sendEmail");
  // This address comes with the call instead of from the options and has to be a web address:
  // mailto is refused here although it is accepted for feedback. A url that is not a string, or an
  // argument that is not JSON, opens nothing and does not throw.
  f.ask("gamePush", R"({"title":"Other game","url":"https://games.example.org/other.apk"})");
  f.ask("gamePush", R"({"title":"Bad","url":"file:///usr/bin/xterm"})");
  f.ask("gamePush", R"({"title":"Bad","url":"mailto:a@b.org"})");
  f.ask("gamePush", R"({"title":"Bad","url":7})");
  f.ask("gamePush", "not json");
  EXPECT_EQ(f.opened, (std::vector<std::string>{"https://store.example.org/pellaro", "mailto:feedback@example.org",
                                                "https://games.example.org/other.apk"}));

  // Addresses from the options pass through the same filter, so a local path or an empty value
  // opens nothing.
  HostOptions unsafe;
  unsafe.storeUrl = "/usr/bin/xterm";
  unsafe.feedbackUrl = "";
  DesktopFixture g(unsafe);
  g.ask("startSearchPNAMEIntent");
  g.ask("sendEmail");
  EXPECT_TRUE(g.opened.empty());
}

TEST(DesktopHost, VideoAnswersFollowTheVideoOption) {
  for (auto [mode, callback] : {std::pair{VideoAnswer::Success, "videoCallBack"},
                                std::pair{VideoAnswer::Fail, "videoFailCallBack"}}) {
    HostOptions options;
    options.video = mode;
    DesktopFixture f(options);
    auto answers = f.ask("showVideoAd");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].callback, callback);
    // A fixed answer skips the video screen altogether.
    EXPECT_EQ(f.host->screens().shown(), HostScreens::Kind::None);
  }

  HostOptions ask;
  ask.video = VideoAnswer::Ask;
  ask.videoSeconds = 2;
  DesktopFixture f(ask);
  EXPECT_TRUE(f.ask("showVideoAd").empty());
  EXPECT_EQ(f.host->screens().shown(), HostScreens::Kind::Video);
  // Closed before any of the 2 s have run, which counts as not watched.
  f.host->screens().close();
  f.engine->stepHeadless();
  EXPECT_EQ(f.answers, (std::vector<Answer>{{"videoFailCallBack", "0"}}));

  f.ask("showVideoAd");
  // Reaching exactly the full length counts as watched.
  f.host->screens().tick(2.f);
  f.engine->stepHeadless();
  EXPECT_EQ(f.answers, (std::vector<Answer>{{"videoCallBack", "0"}}));
}

// The soak's answers: watched or not at random, the same for the same seed, drawn apart from the
// game's own random source.
TEST(DesktopHost, RandomVideoAnswersFollowTheSeedAndLeaveTheGamesDrawsAlone) {
  struct Run {
    std::string seen;   // W watched, F not watched
    uint64_t gameDraw;  // the game's next random number afterwards
  };
  // Builds a fresh fixture each time, so runs differ only in the mode and seed passed in.
  auto run = [](VideoAnswer mode, uint64_t seed) {
    HostOptions options;
    options.video = mode;
    options.seed = seed;
    DesktopFixture f(options);
    Run r;
    // With 64 answers, a seed that gives one letter throughout, or two seeds that give the same
    // string, would be very unlikely.
    for (int i = 0; i < 64; ++i) {
      auto a = f.ask("showVideoAd");
      EXPECT_EQ(a.size(), 1u);
      // A question mark stands for an unexpected callback, so a failure message shows where in the
      // sequence it happened.
      if (!a.empty()) r.seen += a[0].callback == "videoCallBack" ? 'W' : a[0].callback == "videoFailCallBack" ? 'F' : '?';
    }
    EXPECT_EQ(f.host->screens().shown(), HostScreens::Kind::None);
    r.gameDraw = f.engine->random().nextU64();
    return r;
  };
  const Run one = run(VideoAnswer::Random, 7);
  EXPECT_EQ(one.seen.find('?'), std::string::npos) << one.seen;
  EXPECT_NE(one.seen.find('W'), std::string::npos) << one.seen;
  EXPECT_NE(one.seen.find('F'), std::string::npos) << one.seen;
  EXPECT_EQ(run(VideoAnswer::Random, 7).seen, one.seen);
  EXPECT_NE(run(VideoAnswer::Random, 8).seen, one.seen);
  // A fixed mode has nothing to choose at random, so an equal next number shows that the 64 random
  // answers took none from the engine's generator.
  EXPECT_EQ(run(VideoAnswer::Success, 7).gameDraw, one.gameDraw);
  EXPECT_EQ(parseVideoAnswer("random"), VideoAnswer::Random);
}

TEST(DesktopHost, AdsAreScreensAndTheBannerAStrip) {
  DesktopFixture f;
  f.ask("showInterstitialAd", "demo");
  f.ask("showWindowAD", "");
  f.ask("showNativeAd", "demo");
  EXPECT_EQ(f.host->screens().shown(), HostScreens::Kind::Interstitial);
  // The window ad queues behind the interstitial, while the native ad is the banner and takes no
  // place in the queue.
  EXPECT_EQ(f.host->screens().waiting(), 1u);
  EXPECT_TRUE(f.host->screens().banner());
  f.ask("hideNativeAd", "demo");
  EXPECT_FALSE(f.host->screens().banner());
}

TEST(DesktopHost, TheNotificationSettingIsKept) {
  DesktopFixture f;
  f.ask("openNotice");
  ASSERT_EQ(f.host->screens().shown(), HostScreens::Kind::NoticeSettings);
  // The setting starts enabled, so one flip turns it off and the answer changes from 1 to 0.
  f.host->screens().toggleNotice();
  f.host->screens().close();
  EXPECT_EQ(f.ask("isEnabledNotice"), (std::vector<Answer>{{"isEnabledNoticeCallBack", "0"}}));
  // A new host on the same folder must read the stored choice instead of the default.
  f.start({});
  EXPECT_EQ(f.ask("isEnabledNotice"), (std::vector<Answer>{{"isEnabledNoticeCallBack", "0"}}));
}

TEST(DesktopHost, AnswersAfterTheBridgeLeftAreDropped) {
  DesktopFixture f;
  f.host->call("initVersion", "0");
  // Disconnects while an answer is still due, so the next frame runs with neither a receiver nor a
  // host and must touch neither.
  f.host->disconnect();
  f.host.reset();  // the host itself may be gone too
  f.engine->stepHeadless();
  EXPECT_TRUE(f.answers.empty());
}
