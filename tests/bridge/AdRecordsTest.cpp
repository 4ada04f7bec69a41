/*
 * Checks the stored ad records on their own, with two counting hooks in place of the bridge.
 * AdStrategy answers each video request from the slot at its cursor, then moves the cursor on, and
 * its counters call a hook once they pass their limit. InterstitialPacing splits this in two: a
 * count call raises the numbers and a due call tests them. Restarts and hand-written records show
 * what is kept and how odd data is read.
 */
#include <gtest/gtest.h>

#include "bridge/AdStrategy.h"
#include "bridge/InterstitialPacing.h"
#include "tests/support/StoreLaunch.h"

namespace {

class AdRecords : public StoreLaunch {
 protected:
  void SetUp() override {
    StoreLaunch::SetUp();
    ads().host.showWindowAD = [this] { ++windowAds; };
    ads().host.showInterstitialAd = [this] { ++interstitials; };
    load();
  }
  AdStrategy& ads() { return AdStrategy::of(eng()); }
  InterstitialPacing& hrAds() { return InterstitialPacing::of(eng()); }
  std::vector<int> requests(int n) {
    std::vector<int> answers;
    // Each call uses up a slot, so successive calls to this helper continue through the list.
    for (int i = 0; i < n; ++i) answers.push_back(ads().showVideoID());
    return answers;
  }
  int windowAds = 0;
  int interstitials = 0;
};

TEST_F(AdRecords, FirstRunPlaysRealVideosAndTheCursorSurvivesRestarts) {
  EXPECT_EQ(requests(1), std::vector<int>{1});
  EXPECT_EQ(ads().record().strategyCursor, 1);
  EXPECT_EQ(requests(1), std::vector<int>{1}) << "the cursor wraps to 0";

  ads().applyGameSetting({{"video_switch", {1, 1, 0}}});
  EXPECT_EQ(requests(4), (std::vector<int>{1, 1, 0, 1}));
  restart();
  EXPECT_EQ(requests(3), (std::vector<int>{1, 0, 1}));
}

TEST_F(AdRecords, StoredRecordsReadMissingKeysAsZero) {
  prefs->setString("ktGame_VELKO_ADData", R"({"Ad_Strategy":[{"num":0},{"num":1}],"StrategyLength":5,"StrategyID":1})");
  prefs->setString("ktGame_VELKO_HrAdData", R"({"now_Good_ADNum":4})");
  load();
  EXPECT_EQ(ads().record().shotLimit, 0);
  EXPECT_EQ(hrAds().record().goodLimit, 0);
  // A stated length beyond the list starts over instead of reading past it.
  EXPECT_EQ(requests(4), (std::vector<int>{1, 0, 1, 0}));
  ads().showWindowAD();
  EXPECT_EQ(windowAds, 1) << "a maximum of 0 gives an ad on every call";
}

TEST_F(AdRecords, AnEmptyStrategyPlaysRealVideos) {
  prefs->setString("ktGame_VELKO_ADData", R"({"Ad_Strategy":[],"StrategyLength":2})");
  load();
  EXPECT_EQ(requests(3), (std::vector<int>{1, 1, 1}));
}

TEST_F(AdRecords, FullScreenCountersAskOnTheCallAfterTheirMaximum) {
  ads().applyGameSetting({{"shoot_times_fullvideo", 20}, {"close_red_fullvideo", 0}, {"click_reward", "2"}});
  for (int shot = 1; shot <= 21; ++shot) {
    ads().showWindowAD();
    EXPECT_EQ(windowAds, shot == 21 ? 1 : 0) << shot;
  }
  EXPECT_EQ(ads().record().shotCount, 0);
  ads().showCloseAD();
  ads().showCloseAD();
  EXPECT_EQ(interstitials, 2);
  // The limit came as the string "2" and is read as a number: calls one and two are silent, the
  // third asks.
  for (int i = 0; i < 3; ++i) ads().showInterstitialAd();
  EXPECT_EQ(interstitials, 3);

  ads().host = {};
  ads().showCloseAD();  // no bridge: still counted and saved
  restart();
  EXPECT_EQ(ads().record().shotLimit, 20);
  // With a limit of 0 the call passes it at once, and the count returns to 0 even though no hook
  // was there to show an ad.
  EXPECT_EQ(ads().record().declinedPacketCount, 0);
  EXPECT_EQ(ads().record().cashWindowLimit, 2);
}

TEST_F(AdRecords, RemoteStrategyKeepsTheCursorOnlyForTheSameLength) {
  ads().applyGameSetting({{"video_switch", {"1", "0"}}});
  EXPECT_EQ(ads().record().strategyLength, 2);
  EXPECT_EQ(requests(3), (std::vector<int>{1, 0, 1}));
  ads().applyGameSetting({{"video_switch", {0, 1}}});
  EXPECT_EQ(ads().record().strategyCursor, 1) << "same length: the cursor stays";
  // The cursor of 1 now points at the second slot of the new list, hence 1 first and then 0.
  EXPECT_EQ(requests(2), (std::vector<int>{1, 0}));

  LogCapture log;
  ads().applyGameSetting({{"video_switch", nlohmann::json::array()}});
  // A list with one unreadable entry is refused whole and the old one stays, but click_reward from
  // the same settings still applies.
  ads().applyGameSetting({{"video_switch", {"1", "x", "0"}}, {"click_reward", 7}});
  ads().applyGameSetting({{"video_switch", {1.5}}});
  EXPECT_EQ(ads().record().strategy, (std::vector<int>{0, 1}));
  EXPECT_EQ(ads().record().cashWindowLimit, 7);
  EXPECT_NE(log.text().find("video_switch"), std::string::npos);
  restart();
  EXPECT_EQ(ads().record().strategy, (std::vector<int>{0, 1}));
}

TEST_F(AdRecords, PraiseCountersSpaceOutInterstitials) {
  EXPECT_FALSE(hrAds().goodAdDue()) << "1 is not above 2";
  hrAds().countGood();
  EXPECT_FALSE(hrAds().goodAdDue());
  hrAds().countGood();
  EXPECT_TRUE(hrAds().goodAdDue());
  // The count starts at 1 and two calls raise it to 3, above the limit of 2. The true answer
  // itself sets it back to 1, so asking goodAdDue changes the record.
  EXPECT_EQ(hrAds().record().goodCount, 1);
  EXPECT_EQ(hrAds().record().goodLimit, 2);

  EXPECT_FALSE(hrAds().perfectAdDue());
  hrAds().countPerfect();
  EXPECT_TRUE(hrAds().perfectAdDue());
  // One countPerfect makes both checks due, and the true answer just given by perfectAdDue does
  // not use this one up.
  EXPECT_TRUE(hrAds().perfectInAdDue());
  EXPECT_FALSE(hrAds().bubblePacketAdDue());
  hrAds().countBubblePacket();
  EXPECT_TRUE(hrAds().bubblePacketAdDue());
  EXPECT_TRUE(hrAds().bubblePacketInAdDue());
  restart();
  EXPECT_EQ(hrAds().record().perfectCount, 1);
  EXPECT_EQ(hrAds().record().bubblePacketInCount, 1);
  EXPECT_EQ(hrAds().record().goodCount, 1);
}

}  // namespace
