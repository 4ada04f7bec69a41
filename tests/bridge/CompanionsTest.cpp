/*
 * Checks three small components that tie scene elements to the bridge or the game settings. One
 * shows and hides a native ad along with its element, one hides its element when the white-bag
 * flag is set, and one trades a watched video for a life. The video's answer comes in a later
 * frame than the click, so the tests decide what happens in between.
 */
#include <gtest/gtest.h>

#include "bridge/BannerWhileShown.h"
#include "bridge/HiddenInWhiteBag.h"
#include "bridge/LifeVideoButton.h"
#include "tests/bridge/BridgeLaunch.h"

namespace {

class Companions : public BridgeLaunch {
 protected:
  void SetUp() override {
    BridgeLaunch::SetUp();
    // Drops the calls made during launch, since the tests compare the whole call list.
    host->clearCalls();
  }
};

TEST_F(Companions, TheBannerFollowsItsElement) {
  auto& holder = engine->activeScene().createObject("BannerHolder");
  holder.addComponent<BannerWhileShown>();
  EXPECT_EQ(host->calls(), (std::vector<ScriptedHost::Call>{{"showNativeAd", "demo"}}));
  holder.setActive(false);
  holder.setActive(true);
  engine->destroy(holder);
  frames();
  EXPECT_EQ(host->calls(), (std::vector<ScriptedHost::Call>{
                               {"showNativeAd", "demo"}, {"hideNativeAd", "demo"}, {"showNativeAd", "demo"}, {"hideNativeAd", "demo"}}));
}

TEST_F(Companions, WhitePackageBuildsHideMarkedElements) {
  for (bool white : {false, true}) {
    // Set before the component is added, with a new element for each value, so neither case
    // inherits the other's state.
    common().isKtgame_WhiteBag = white;
    auto& element = engine->activeScene().createObject("CashButton");
    element.addComponent<HiddenInWhiteBag>();
    frames();
    EXPECT_EQ(element.activeSelf(), !white);
  }
}

TEST_F(Companions, AVideoForALife) {
  auto& button = engine->activeScene().createObject("LifeVideoButton").addComponent<LifeVideoButton>();
  int purchased = 0;
  std::vector<int> lives;
  button.ShowPurchased = [&] { ++purchased; };
  button.AddLife = [&](int n) { lives.push_back(n); };

  button.addLift();
  EXPECT_EQ(common().video_Type, "tili");
  EXPECT_EQ(common().video_Type_cn, "增加体力");
  EXPECT_EQ(events().front(), (std::pair<std::string, std::string>{"video_tili_click", "1"}));
  EXPECT_TRUE(sent("video_all_click"));
  EXPECT_EQ(host->count("showVideoAd"), 1);
  answer("videoFailCallBack", "");
  EXPECT_TRUE(lives.empty()) << "no failure action: nothing but the tip";
  EXPECT_EQ(tips, std::vector<std::string>{news(4)});

  // Waits out the cool-down, just over a second at 1/60 s a frame, so that the second click can
  // ask for a video again.
  frames(61);
  button.addLift();
  answer("videoCallBack", "");
  EXPECT_EQ(purchased, 1);
  EXPECT_EQ(lives, std::vector<int>{1});
  EXPECT_TRUE(sent("video_tili_success"));
}

TEST_F(Companions, ALifeWatchedForIsPaidEvenIfTheScreenWentMeanwhile) {
  auto& object = engine->activeScene().createObject("LifeVideoButton");
  auto& button = object.addComponent<LifeVideoButton>();
  int purchased = 0;
  std::vector<int> lives;
  button.ShowPurchased = [&] { ++purchased; };
  button.AddLife = [&](int n) { lives.push_back(n); };
  button.addLift();
  // The object goes while the video is still unanswered. The life must still be paid through
  // AddLife, while ShowPurchased is skipped because its screen is gone; button must not be used
  // from here on.
  engine->destroy(object);
  frames();
  answer("videoCallBack", "");
  EXPECT_EQ(lives, std::vector<int>{1});
  EXPECT_EQ(purchased, 0);
}

}  // namespace
