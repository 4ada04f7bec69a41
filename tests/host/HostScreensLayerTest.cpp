/*
 * Drives the desktop host by named calls and pointer events, and checks what its cover and banner
 * show and which touches still reach the game. A game button as large as the screen counts the
 * clicks that get through, so gameClicks measures what the host's screens block. Engine frames run
 * between a call or touch and most checks, because the effects are read after the engine has
 * stepped.
 */
#include <gtest/gtest.h>

#include "bridge/HostBridge.h"
#include "core/GameSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "host/InstallHost.h"
#include "tests/support/TestEngine.h"

namespace {

// The whole desktop host in a headless game: host, screens over the game and bridge.
struct InstalledHost : ::testing::Test {
  TestEngine engine;
  std::shared_ptr<DesktopHost> host;
  int gameClicks = 0;

  void SetUp() override {
    HostOptions options;
    options.dataDir = engine.dir.path();
    // With Ask the outcome is decided on the screen: the tests either let the 3 seconds run out or
    // close the video early.
    options.video = VideoAnswer::Ask;
    options.videoSeconds = 3;
    host = installHost(*engine, options);
    // A game button under the whole screen.
    auto& canvas = engine::createCanvas(engine->activeScene(), "GameCanvas");
    engine::addButton(canvas, "Everywhere", "", {0, 0}, {720, 1280}).onClick.addListener([this] { ++gameClicks; });
  }
  // Both events are queued before any frame runs, and the two frames then let the click take
  // effect before the caller checks it.
  void click(engine::Vec2 screen) {
    engine->input().push({engine::PointerEvent::Type::Press, screen});
    engine->input().push({engine::PointerEvent::Type::Release, screen});
    engine->runFrames(2);
  }
  // The lookup includes inactive objects, so a closed cover is still found and can be checked as
  // inactive.
  engine::GameObject* cover() { return engine->persistentScene().findIncludingInactive("HostScreens/Cover"); }
  std::string coverText(const char* child) {
    auto* o = engine->persistentScene().findIncludingInactive(std::string("HostScreens/Cover/") + child);
    return o ? o->getComponent<engine::Text>()->text : "<none>";
  }
  static constexpr engine::Vec2 kCloseButton{650, 70};
};

TEST_F(InstalledHost, TheBridgeTalksToTheDesktopHost) {
  ASSERT_NE(HostBridge::of(*engine).current, nullptr);
  EXPECT_EQ(HostBridge::of(*engine).current->_ajc, host);
  engine->stepHeadless();
  EXPECT_EQ(GameSettings::of(*engine).verson, PELLARO_VERSION) << "the creation questions were answered";
}

TEST_F(InstalledHost, AVideoCountsDownOnScreenAndBlocksTheGame) {
  host->call("showVideoAd", "0");
  engine->stepHeadless();
  ASSERT_NE(cover(), nullptr);
  EXPECT_TRUE(cover()->activeInHierarchy());
  EXPECT_NE(coverText("Body").find("3 s"), std::string::npos) << coverText("Body");

  click({360, 900});
  EXPECT_EQ(gameClicks, 0) << "the video screen takes every touch";
  EXPECT_TRUE(cover()->activeInHierarchy());

  // At 60 frames a second, 3 * 60 = 180 frames cover the 3 seconds set in SetUp.
  engine->runFrames(3 * 60);
  EXPECT_FALSE(cover()->activeInHierarchy()) << "watched to the end";
  click({360, 900});
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(InstalledHost, ClosingTheVideoEarlyFailsIt) {
  engine->stepHeadless();  // the bridge's start-up answers
  std::vector<std::string> answers;
  // Connected after the start-up step, so that the list holds the video's answer alone.
  host->connect([&](const std::string& c, const std::string&) { answers.push_back(c); });
  host->call("showVideoAd", "0");
  // Half a second of the three, so the video is still running when it is closed.
  engine->runFrames(30);
  click(kCloseButton);
  engine->stepHeadless();
  EXPECT_EQ(answers, std::vector<std::string>{"videoFailCallBack"});
  EXPECT_FALSE(cover()->activeInHierarchy());
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(InstalledHost, AdsCloseAndTheBannerSitsAtTheBottom) {
  host->call("showInterstitialAd", "demo");
  host->call("showNativeAd", "demo");
  engine->runFrames(120);
  EXPECT_TRUE(cover()->activeInHierarchy()) << "an ad stays until closed";
  EXPECT_EQ(coverText("Title"), "Advertisement");
  click(kCloseButton);
  EXPECT_FALSE(cover()->activeInHierarchy());
  auto* banner = engine->persistentScene().findIncludingInactive("HostScreens/Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeInHierarchy());
  // Screen y grows downwards: 1260 is 20 units above the bottom edge, inside the banner.
  click({360, 1280 - 20});
  EXPECT_EQ(gameClicks, 0) << "the banner strip covers the bottom";
  click({360, 600});
  EXPECT_EQ(gameClicks, 1);
  host->call("hideNativeAd", "demo");
  engine->stepHeadless();
  EXPECT_FALSE(banner->activeInHierarchy());
}

TEST_F(InstalledHost, TheNotificationSwitchIsThePlayersChoice) {
  engine->stepHeadless();
  std::vector<std::string> answers;
  host->connect([&](const std::string&, const std::string& payload) { answers.push_back(payload); });
  host->call("openNotice", "0");
  engine->stepHeadless();
  EXPECT_EQ(coverText("Title"), "Notifications");
  click({160, 760});  // the switch
  click(kCloseButton);
  EXPECT_FALSE(cover()->activeInHierarchy());
  host->call("isEnabledNotice", "0");
  engine->stepHeadless();
  // Recording payloads instead of names shows the state itself. The single "0" also means that
  // neither opening the screen nor turning the switch sent an answer of its own.
  EXPECT_EQ(answers, std::vector<std::string>{"0"});
}

}  // namespace
