/*
 * Drives video requests and full-screen ad counters through HostBridge and checks what reaches a
 * scripted host. A strategy slot of 1 gives a video, a slot of 0 a window ad, and an unreachable
 * network gives nothing. Cursor and counts live in stored records, so tests restart on the same
 * data folder to see them carried on. A restart makes a new host, whose scripted answer must be
 * set again.
 */
#include <gtest/gtest.h>

#include "bridge/AdStrategy.h"
#include "tests/bridge/BridgeLaunch.h"

namespace {

class AdPacing : public BridgeLaunch {
 protected:
  // Requests a video, lets the scripted host play it, and says what the request got.
  std::string request() {
    host->clearCalls();
    bool paidNow = false;
    bridge->showVideoAd([&paidNow] { paidNow = true; });
    // Counted before a frame runs, so the bridge has to reach the host within showVideoAd itself.
    // The frames that follow keep paidNow in scope for the callback.
    std::string got = host->count("showWindowAD") ? "window" : host->count("showVideoAd") ? "video" : "nothing";
    frames(61);  // the answer, and past the cool-down
    if (got == "window") EXPECT_TRUE(paidNow);
    return got;
  }
  void SetUp() override {
    BridgeLaunch::SetUp();
    host->answerWith("showVideoAd", "videoCallBack", "");
  }
  void restartWithHost() {
    restart();
    host->answerWith("showVideoAd", "videoCallBack", "");
  }
};

TEST_F(AdPacing, FirstRunPlaysRealVideos) {
  EXPECT_EQ(ads().record().strategy, std::vector<int>{1});
  EXPECT_EQ(request(), "video");
  // The cursor is left one past the single slot; the next request starts again at 0.
  EXPECT_EQ(ads().record().strategyCursor, 1);
  EXPECT_EQ(request(), "video");
  EXPECT_EQ(videosToday(), 2);
}

TEST_F(AdPacing, TheStrategyCursorSurvivesRestarts) {
  useStrategy({1, 1, 0});
  EXPECT_EQ(request(), "video");
  restartWithHost();
  EXPECT_EQ(request(), "video");
  EXPECT_EQ(request(), "window");
  restartWithHost();
  EXPECT_EQ(request(), "video");
  // Three videos and one window ad make 4, so the window counts toward the day as well.
  EXPECT_EQ(videosToday(), 4);

  // A new list of another length starts over; one of the same length keeps the cursor.
  useStrategy({1, 0});
  EXPECT_EQ(request(), "video");
  EXPECT_EQ(request(), "window");
  EXPECT_EQ(request(), "video");
  useStrategy({1, 0});
  restartWithHost();
  EXPECT_EQ(request(), "window");
}

TEST_F(AdPacing, ARequestRefusedForNoNetworkStillUsesItsSlot) {
  useStrategy({1, 0});
  host->reachable = false;
  EXPECT_EQ(request(), "nothing");
  host->reachable = true;
  EXPECT_EQ(request(), "window");
}

TEST_F(AdPacing, CountersAskTheHostThroughTheBridge) {
  ads().applyGameSetting({{"shoot_times_fullvideo", 20}, {"close_red_fullvideo", 0}, {"click_reward", 1}});
  host->clearCalls();
  for (int shot = 1; shot <= 20; ++shot) ads().showWindowAD();
  EXPECT_EQ(host->count("showWindowAD"), 0);
  ads().showWindowAD();
  EXPECT_EQ(host->argumentsOf("showWindowAD"), std::vector<std::string>{""});

  ads().showCloseAD();
  ads().showCloseAD();
  EXPECT_EQ(host->argumentsOf("showInterstitialAd"), (std::vector<std::string>{"demo", "demo"}));
  // With a limit of 1 the first call is silent and the second asks, one more on top of the two
  // from showCloseAD.
  ads().showInterstitialAd();
  ads().showInterstitialAd();
  EXPECT_EQ(host->count("showInterstitialAd"), 3);

  // Without the bridge the counters still advance and are kept.
  stop();
  engine::EngineConfig cfg;
  cfg.dataDir = dir.path();
  cfg.headless = true;
  engine = std::make_unique<engine::Engine>(cfg);
  loadRecordStores(*engine);
  for (int shot = 1; shot <= 5; ++shot) ads().showWindowAD();
  // The 21st call above put the count back to 0, so five more give 5.
  EXPECT_EQ(ads().record().shotCount, 5);
  ads().load();
  EXPECT_EQ(ads().record().shotCount, 5);
}

TEST_F(AdPacing, FirstRunCountersPracticallyNeverAsk) {
  host->clearCalls();
  for (int i = 0; i < 200; ++i) {
    ads().showWindowAD();
    ads().showInterstitialAd();
    ads().showCloseAD();
  }
  EXPECT_TRUE(host->calls().empty());
  EXPECT_EQ(ads().record().shotLimit, 99999);
  EXPECT_EQ(ads().record().cashWindowLimit, 9999);
  EXPECT_EQ(ads().record().declinedPacketLimit, 9999);
}

}  // namespace
