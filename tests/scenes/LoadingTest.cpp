/*
 * Starts the app headless, steps it from the loading scene to the level scene and checks what the
 * settings answer leaves in the advertisement record, the stored preferences and the host's calls.
 * AppStart is one such start; the fixture owns the data folder, so later starts see what earlier
 * ones stored. The server varies: a closed port, one inside the test whose answer can be held
 * back, a silent listener, or a separate process. It comes before the start that uses it, as the
 * address is set before the loading scene loads. One test runs the built program itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/AdStrategy.h"
#include "bridge/HostBridge.h"
#include "core/GameSettings.h"
#include "daily/NewcomerMissions.h"
#include "economy/Player.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "host/ScriptedHost.h"
#include "scenes/LoadingScene.h"
#include "scenes/LoadingScreen.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/CaptureServer.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RawListener.h"

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

constexpr int64_t kServerMs = 1772366400123;  // 2026-03-01 12:00:00.123 UTC
constexpr int64_t kDayMs = 86400000;

// Division drops the milliseconds: 1772366400123 becomes 1772366400. The date is in the machine's
// own time zone, so tests compare with this result and not with a date written out.
std::string serverDate(int64_t ms) { return engine::Clock::localDateFromUnixSeconds(ms / 1000); }

// One start of the app on a data folder that outlives it: the bridge with a scripted host, a
// stand-in level scene, and the loading scene first.
struct AppStart {
  // Declared before the host, which is built from a reference to it, so by member order this
  // handle goes last unless a test resets it earlier.
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<ScriptedHost> host;
  std::vector<float> fills;  // the progress bar, frame by frame, while loading

  // What the loading scene depends on is set up before it is loaded: the server address, the
  // clock, the bridge and the scene it leads to. Without a device time the clock is left unfixed.
  AppStart(const std::filesystem::path& dataDir, const std::string& netUrl,
           std::optional<engine::Clock::time_point> device = {}) {
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    cfg.headless = true;
    engine = std::make_unique<engine::Engine>(cfg);
    GameSettings::of(*engine).NET_URL = netUrl;
    if (device) engine->clock().setFixed(*device);
    host = std::make_shared<ScriptedHost>(*engine);
    HostBridge::create(*engine, host);
    engine->registerScene("game", [](engine::Scene& s) { s.createObject("LevelStandIn"); });
    registerLoadingScene(*engine);
    engine->loadScene("loading");
  }
  Player& data() { return Player::of(*engine); }
  AdStrategy& ads() { return AdStrategy::of(*engine); }

  // Frames until the level scene is in, at most `most`; an answering server is waited for
  // on the wall clock, with patience.
  bool reachesGame(int most = 1000) {
    // Two limits apply: the frame count bounds the game's time, and the 30 s bound real time if
    // frames are slow. The default of 1000 frames of 1/60 s is about 16.7 s of game time, more
    // than the 10 s the loading scene waits for its settings.
    const auto until = std::chrono::steady_clock::now() + 30s;
    for (int i = 0; i < most && std::chrono::steady_clock::now() < until; ++i) {
      if (inGame()) return true;
      step();
    }
    // The loop tests before it steps, so the effect of the last step is seen only here.
    return inGame();
  }
  // Each call is one frame. The bar is sampled after the frame and only while a loading screen
  // with a bar exists, so fills stops growing once the level scene is in, while frames goes on
  // counting. The yield gives other threads, such as a server in this process, a chance to run.
  void step() {
    engine->stepHeadless();
    ++frames;
    if (LoadingScreen* l = LoadingScreen::of(*engine).current; l && l->progress) fills.push_back(l->progress->fillAmount());
    std::this_thread::yield();
  }
  bool inGame() const { return engine->activeScene().name() == "game"; }
  int frames = 0;

  // Each recorded argument is a JSON text whose "evenid" names the event. The order is kept, so a
  // test can compare the whole sequence and would notice a repeated or extra event.
  std::vector<std::string> events() const {
    std::vector<std::string> ids;
    for (const std::string& arg : host->argumentsOf("statisticalYMEvents")) ids.push_back(Json::parse(arg)["evenid"]);
    return ids;
  }
  // An empty result means that no settings record is stored; "?" means that there is one without a
  // date. A failed comparison thus tells the two apart.
  std::string dayStamp() const {
    std::string text = engine->prefs().getString("ktGame_VELKO_BaiscSettingData", "");
    return text.empty() ? "" : Json::parse(text).value("setting_Time", "?");
  }
  // Reads the preferences and not the record in memory, so it shows whether a change was also
  // saved. With nothing stored it gives an empty object, and a key looked up in that compares as
  // null.
  Json storedAdRecord() const { return Json::parse(engine->prefs().getString("ktGame_VELKO_ADData", "{}")); }
};

class LoadingTest : public ::testing::Test {
 protected:
  // Each test gets a new fixture and so an empty folder, which outlives the starts declared in the
  // test's body.
  TempDir data;
};

TEST_F(LoadingTest, WithoutNetworkTheLevelStillLoadsAndTheDeviceDateDrivesTheDay) {
  const std::string url = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/api/game/";
  // In UTC, 10:00 plus 5 h is still March 1, and plus 24 h is March 2.
  const engine::Clock::time_point day1 = std::chrono::sys_days{2026y / 3 / 1} + 10h;
  {
    // Each start has its own block, so its engine is gone before the next one opens the same
    // folder.
    AppStart first(data.path(), url, day1);
    ASSERT_TRUE(first.reachesGame());
    EXPECT_EQ(first.events(), (std::vector<std::string>{"loading_start", "new_loading_start", "loading_end",
                                                        "new_loading_end"}));
    EXPECT_EQ(first.host->count("askLanguage"), 1);
    EXPECT_EQ(first.dayStamp(), engine::Clock::shortDate(day1));
    EXPECT_EQ(first.host->count("UploadforNewplay"), 0);
    ASSERT_FALSE(first.fills.empty());
    // Together these three checks say that the bar starts low, never moves back and is full in the
    // last frame it is drawn.
    EXPECT_LT(first.fills.front(), 0.2f);
    EXPECT_FLOAT_EQ(first.fills.back(), 1.f);
    EXPECT_TRUE(std::is_sorted(first.fills.begin(), first.fills.end()));
    first.data().addNewPlayerGuide();  // past the first start
  }
  {
    // The guide count raised by the first start was stored, so the two "new_" events are missing
    // here. The stored date equals the device's, so there is no rollover: the mission day stays 0
    // and nothing is uploaded.
    AppStart sameDay(data.path(), url, day1 + 5h);
    ASSERT_TRUE(sameDay.reachesGame());
    EXPECT_EQ(sameDay.events(), (std::vector<std::string>{"loading_start", "loading_end"}));
    EXPECT_EQ(sameDay.host->count("UploadforNewplay"), 0);
    EXPECT_EQ(newcomerMissions::day(*sameDay.engine), 0);
  }
  {
    AppStart nextDay(data.path(), url, day1 + 24h);
    ASSERT_TRUE(nextDay.reachesGame());
    // Every start has its own ScriptedHost, so this counts the calls of this start alone, while
    // the mission day is read from stored data and adds up over the starts.
    EXPECT_EQ(nextDay.host->count("UploadforNewplay"), 1);
    EXPECT_EQ(newcomerMissions::day(*nextDay.engine), 1);
    EXPECT_EQ(nextDay.dayStamp(), engine::Clock::shortDate(day1 + std::chrono::hours(24)));
  }
}

TEST_F(LoadingTest, SettingsAnswersTuneTheAdsAndRollTheDayOverOncePerServerDate) {
  // The handler holds a reference to this string, so one server can give a different answer at
  // each start. It is declared before the server so that it is destroyed after it.
  std::string answer;
  CaptureServer server([&answer](const httplib::Request&, httplib::Response& res) {
    res.set_content(answer, "application/json");
  });
  const std::string url = server.url("/api/game/");
  // The settings are pasted in as raw JSON, so a row can send wrong types or numbers too large for
  // an integer type.
  auto setting = [](int64_t ms, const char* gameSetting) {
    return std::string(R"({"code":0,"msg":"success","data":{"timestemp":)") + std::to_string(ms) +
           R"(,"game_setting":)" + gameSetting + "}}";
  };
  // One row is one start and what must hold after it. The rows share the data folder and build on
  // each other, so their order matters: click_reward 5 from the fourth row is still expected in
  // the fifth and sixth. Only uploads is counted anew for each start. A bad field is dropped by
  // itself: in the fourth row the list is refused but the 5 is taken.
  struct Step {
    const char* what;
    std::string answer;
    std::vector<int> strategy;
    int strategyId;
    int clickReward;
    int missionDay;
    int uploads;
    std::string stamp;
  } steps[] = {
      {"first start: tuning applied, first day stamped",
       setting(kServerMs, R"({"click_reward":3,"shoot_times_fullvideo":20,"close_red_fullvideo":0,"video_switch":["1","0"]})"),
       {1, 0}, 0, 3, 0, 0, serverDate(kServerMs)},
      {"same date, a list of the same length keeps the cursor",
       setting(kServerMs + 3600000, R"({"video_switch":["0","1"]})"), {0, 1}, 1, 3, 0, 0, serverDate(kServerMs)},
      {"a new server date rolls over; an empty list changes nothing",
       setting(kServerMs + kDayMs, R"({"video_switch":[]})"), {0, 1}, 1, 3, 1, 1, serverDate(kServerMs + kDayMs)},
      {"the same new date again: no second rollover; a bad entry keeps the strategy",
       setting(kServerMs + kDayMs, R"({"video_switch":["1","x"],"click_reward":5})"), {0, 1}, 1, 5, 1, 0,
       serverDate(kServerMs + kDayMs)},
      {"a 64-bit or negative count changes nothing",
       setting(kServerMs + kDayMs, R"({"click_reward":18446744073709551615,"shoot_times_fullvideo":-20})"), {0, 1}, 1,
       5, 1, 0, serverDate(kServerMs + kDayMs)},
      {"a refusal changes nothing",
       R"({"code":-1,"msg":"busy","data":{"timestemp":)" + std::to_string(kServerMs + 2 * kDayMs) +
           R"(,"game_setting":{"click_reward":9}}})",
       {0, 1}, 1, 5, 1, 0, serverDate(kServerMs + kDayMs)},
      {"tuning without a server time skips the day check", R"({"code":0,"data":{"game_setting":{"click_reward":7}}})",
       {0, 1}, 1, 7, 1, 0, serverDate(kServerMs + kDayMs)},
      {"an empty answer is ignored", "", {0, 1}, 1, 7, 1, 0, serverDate(kServerMs + kDayMs)},
      {"an answer that is not JSON is ignored", "<html>502</html>", {0, 1}, 1, 7, 1, 0, serverDate(kServerMs + kDayMs)},
  };
  bool first = true;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    answer = s.answer;
    // No device time is given, so the clock is not fixed. The last three rows carry no server time
    // and still expect the stamp of March 2 from the third row: an answer that arrives but has no
    // usable time does not make the device's date take over.
    AppStart start(data.path(), url);
    ASSERT_TRUE(start.reachesGame());
    EXPECT_EQ(server.last().path, "/api/game/gameSetting");
    EXPECT_EQ(server.last().body, R"({"game":"Pellaro","os":0,"channel":"tt"})");
    EXPECT_EQ(start.ads().record().strategy, s.strategy);
    EXPECT_EQ(start.ads().record().strategyLength, int(s.strategy.size()));
    EXPECT_EQ(start.ads().record().strategyCursor, s.strategyId);
    // The answer's click_reward ends up in this limit and is stored under
    // "MaxInterstitialProgress"; the three names mean the same number.
    EXPECT_EQ(start.ads().record().cashWindowLimit, s.clickReward);
    EXPECT_EQ(start.storedAdRecord()["MaxInterstitialProgress"], s.clickReward);
    EXPECT_EQ(newcomerMissions::day(*start.engine), s.missionDay);
    EXPECT_EQ(start.host->count("UploadforNewplay"), s.uploads);
    EXPECT_EQ(start.dayStamp(), s.stamp);
    // The other two limits are checked in the first row only. With the strategy {1, 0} and the
    // cursor at 0 the call returns 1 and leaves the cursor at 1. Without that step the second row
    // could not tell a kept cursor from one reset to 0.
    if (first) {
      EXPECT_EQ(start.ads().record().shotLimit, 20);
      EXPECT_EQ(start.ads().record().declinedPacketLimit, 0);
      EXPECT_EQ(start.ads().showVideoID(), 1);  // moves the cursor to 1 for the next start
      first = false;
    }
  }
}

// A server that takes the request and does not answer: the loading scene keeps drawing its bar,
// and after its bounded wait the level scene comes as without network (the device's date drives
// the day). The answer, when it comes at last, is not applied. Closing the game meanwhile does
// not wait for the server.
TEST_F(LoadingTest, ASilentServerHoldsTheLevelSceneOnlyForTheBoundedWait) {
  // The handler needs the server it belongs to, which does not exist yet when the handler is
  // written. The pointer is set before a start can send a request.
  CaptureServer* self = nullptr;
  CaptureServer server([&self](const httplib::Request&, httplib::Response& res) {
    self->waitForRelease();
    res.set_content(R"({"code":0,"data":{"timestemp":1772366400123,"game_setting":{"click_reward":3}}})",
                    "application/json");
  });
  self = &server;
  // February 10 differs from the March 1 in the held answer, so the day stamp shows which of the
  // two dates was used.
  const engine::Clock::time_point day1 = std::chrono::sys_days{2026y / 2 / 10} + 10h;
  {
    AppStart closing(data.path(), server.url("/api/game/"), day1);
    // Thirty frames let the request get under way, so the engine is closed while the server still
    // holds it.
    for (int i = 0; i < 30; ++i) closing.step();
    // The engine is destroyed on another thread so that the test can put a limit on the time it
    // takes.
    auto closed = std::async(std::launch::async, [&closing] { closing.engine.reset(); });
    ASSERT_EQ(closed.wait_for(30s), std::future_status::ready) << "closing waits for the server";
  }
  // Opened after the first start is closed, so the log holds the second start's messages.
  LogCapture log;
  AppStart start(data.path(), server.url("/api/game/"), day1);
  // 300 frames of 1/60 s are 5 s, half of the bounded wait, so the level scene must not be in yet.
  for (int i = 0; i < 300; ++i) start.step();
  EXPECT_FALSE(start.inGame());
  EXPECT_GT(start.fills.back(), start.fills[100]) << "the bar moves while it waits";
  ASSERT_TRUE(start.reachesGame());
  // 10 s of 1/60 s frames, then the bar's last tenth of a second.
  const int waitFrames = int(LoadingScreen::kSettingsWait_s * 60);
  // The count includes the 300 frames stepped above. With a wait of 10 s the level scene must come
  // between frame 600 and frame 620.
  EXPECT_GE(start.frames, waitFrames);
  EXPECT_LE(start.frames, waitFrames + 20);
  EXPECT_TRUE(std::is_sorted(start.fills.begin(), start.fills.end()));
  EXPECT_NE(log.text().find("warning request gameSetting failed: no answer within 10 s"), std::string::npos)
      << log.text();
  EXPECT_EQ(start.dayStamp(), engine::Clock::shortDate(day1));
  EXPECT_EQ(start.events().back(), "new_loading_end");

  server.release();
  // Gives the released answer time to arrive. The limit would then be 3 if it were applied; 9999
  // is the record's default.
  for (int i = 0; i < 30; ++i) start.step();
  EXPECT_EQ(start.ads().record().cashWindowLimit, 9999) << "a late answer is not applied";
  EXPECT_EQ(start.dayStamp(), engine::Clock::shortDate(day1));
}

// An answer that comes while the level scene is ready holds it until the answer is applied.
TEST_F(LoadingTest, TheLevelSceneWaitsForAnAnswerThatIsOnItsWay) {
  CaptureServer* self = nullptr;
  CaptureServer server([&self](const httplib::Request&, httplib::Response& res) {
    self->waitForRelease();
    res.set_content(R"({"code":0,"data":{"timestemp":)" + std::to_string(kServerMs) +
                        R"(,"game_setting":{"click_reward":3}}})",
                    "application/json");
  });
  self = &server;
  AppStart start(data.path(), server.url("/api/game/"));
  // 120 frames are 2 s, well inside the 10 s wait, so only the missing answer can hold the level
  // scene. The bar stops short of full meanwhile.
  for (int i = 0; i < 120; ++i) start.step();
  EXPECT_FALSE(start.inGame());
  EXPECT_GT(start.fills.back(), 0.9f);
  EXPECT_LT(start.fills.back(), 1.f);
  server.release();
  ASSERT_TRUE(start.reachesGame());
  EXPECT_EQ(start.ads().record().cashWindowLimit, 3);
  EXPECT_EQ(start.dayStamp(), serverDate(kServerMs));
}

// The running game: with the server's address at a listener that never answers, frames keep
// coming on the loading scene and the level scene is in after the bounded wait.
TEST_F(LoadingTest, TheGameOnASilentServerReachesTheLevelScene) {
  RawListener silent;
  TempDir files;
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the program starts.
  std::ofstream(files.path() / "config.json") << "{}";
  const auto dump = [&](int frame) { return files.path() / ("frame" + std::to_string(frame) + ".json"); };
  // The dumps lie on both sides of the wait's end at about frame 600: 595 is just before it, and
  // 700 leaves room for the bar to finish.
  std::ofstream(files.path() / "input.txt") << "300 dump " << dump(300).string() << "\n595 dump " << dump(595).string()
                                             << "\n700 dump " << dump(700).string() << "\n700 end\n";
  // The address reaches the program through its environment. The quotes keep paths with spaces
  // whole, and 2>&1 puts the error stream, and any log written to it, into the text read below.
  const std::string cmd = "PELLARO_NET_URL='" + silent.url("/api/game/") + "' " PELLARO_BIN_DIR "/pellaro --headless" +
                          " --input '" + (files.path() / "input.txt").string() + "' --config '" +
                          (files.path() / "config.json").string() + "' --data-dir '" + data.path().string() +
                          "' 2>&1";
  std::string out;
  FILE* run = popen(cmd.c_str(), "r");
  ASSERT_NE(run, nullptr);
  char buf[4096];
  // Reads until the program closes its output. Waiting for its end first could hang, since a
  // program blocks once the pipe is full. The status from pclose is 0 only for a normal exit with
  // code 0.
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, run)) > 0;) out.append(buf, n);
  ASSERT_EQ(pclose(run), 0) << cmd << "\n" << out;
  EXPECT_NE(out.find("request gameSetting failed: no answer within 10 s"), std::string::npos) << out;
  auto read = [&](int frame) { return Json::parse(std::ifstream(dump(frame))); };
  for (int frame : {300, 595}) {
    EXPECT_EQ(read(frame)["frame"], frame);
    EXPECT_EQ(read(frame)["scene"], "loading") << frame;
  }
  EXPECT_EQ(read(700)["scene"], "game");
}

TEST_F(LoadingTest, TheGameServersSettingsReachTheAdvertisementRecord) {
  ServerProcess server;
  // The settings are stored before the app starts, since it asks for them while loading. The
  // switches are plain numbers here and strings in the table test above; both forms are read.
  ASSERT_EQ(server.admin({"settings", "set", "--json",
                          R"({"click_reward":2,"shoot_times_fullvideo":15,"close_red_fullvideo":4,"video_switch":[1,1,0]})"})
                .exitCode,
            0);
  // The date is taken before and after the run, so a run that passes midnight may carry either.
  const std::string before = engine::Clock::shortDate(std::chrono::system_clock::now());
  AppStart start(data.path(), server.baseUrl());
  ASSERT_TRUE(start.reachesGame());
  const std::string after = engine::Clock::shortDate(std::chrono::system_clock::now());
  EXPECT_EQ(start.ads().record().strategy, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(start.ads().record().strategyLength, 3);
  EXPECT_EQ(start.ads().record().cashWindowLimit, 2);
  EXPECT_EQ(start.ads().record().shotLimit, 15);
  EXPECT_EQ(start.ads().record().declinedPacketLimit, 4);
  const std::string stamp = start.dayStamp();
  EXPECT_TRUE(stamp == before || stamp == after) << stamp;
}

}  // namespace
