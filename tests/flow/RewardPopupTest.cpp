// The reward popup, the floating red-packet bubble and the mini wallet in the level scene of a
// returning player (the newcomer's first screens are behind them), through their real buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "bridge/HostBridge.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "core/Texts.h"
#include "daily/DailyTables.h"
#include "daily/TimedBonusWindow.h"
#include "economy/DayStamp.h"
#include "economy/Player.h"
#include "economy/WalletHistory.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/FloatingRedPack.h"
#include "flow/MenuManager.h"
#include "flow/RateUsStore.h"
#include "flow/RedPackWindow.h"
#include "flow/RewardPopupWindow.h"
#include "host/ScriptedHost.h"
#include "scenes/RecordStores.h"
#include "tests/support/DailyLaunch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PopupLaunch.h"
#include "tests/support/RewardLaunch.h"
#include "work/WorkTables.h"

namespace {

constexpr int kSecond = 60;  // frames
const std::string kPopup = "Canvas/RewardPopup/Panel/";
const std::string kBubble = "CanvasPopo/PopoRedPack/btnPopo";


// The amount of a cash box's "+$1.23"; -1 when the text is not of that form.
float cashBoxAmount(const std::string& text) {
  if (text.size() < 3 || !text.starts_with("+$")) return -1;
  return std::stof(text.substr(2));
}

}  // namespace

TEST(RewardPopup, TheBonusCashBoxIsPaidOnceAsWelfareWhenItClosesAndTheCashWindowFollows) {
  RewardLaunch s;
  ASSERT_TRUE(s.scene.untilReady());
  ASSERT_TRUE(FeatureWindows::open(FeatureWindows::of(s.eng()).timedBonus));
  s.frames(kSecond / 2);
  TimedBonusWindow& bonus = *s.menus().TimedBonusWindow->getComponent<TimedBonusWindow>();
  ASSERT_TRUE(s.tap("Canvas/ClickRewardWindow/Panel/btnInput"));
  ASSERT_TRUE(bonus.isStart);
  ASSERT_TRUE(s.until([&] { return !bonus.isWait; }, 5 * kSecond));
  bonus.addNum = 40;
  const int lives = PlayerProgress::of(s.eng()).Lifes;
  ASSERT_TRUE(s.until([&] { return !bonus.isStart; }, 8 * kSecond));

  // The box shows the amount; nothing is paid while it is open.
  EXPECT_FALSE(s.shown("Canvas/ClickRewardWindow"));
  ASSERT_TRUE(s.shown("Canvas/RewardPopup"));
  EXPECT_TRUE(s.shown(kPopup + "SpBox"));
  EXPECT_FALSE(s.shown(kPopup + "basicBox"));
  const float amount = cashBoxAmount(s.text(kPopup + "SpBox/sp1_text"));
  EXPECT_GT(amount, 0.f) << s.text(kPopup + "SpBox/sp1_text");
  EXPECT_EQ(PlayerProgress::of(s.eng()).Lifes, lives + 2);
  EXPECT_TRUE(s.history().empty());
  EXPECT_FALSE(s.shown("Canvas/cashWindow"));

  // A double tap on its button: paid once, in one entry, and the cash window announces it.
  const engine::UiReach reach = engine::uiReach(s.eng(), *s.eng().find(kPopup + "btnOk"));
  ASSERT_TRUE(reach.reached()) << reach.describe();
  for (int i = 0; i < 2; ++i) {
    s.eng().input().push({engine::PointerEvent::Type::Press, reach.point});
    s.eng().input().push({engine::PointerEvent::Type::Release, reach.point});
  }
  s.frames(4);
  s.popup().CloseWindow();  // and a late press of a button it no longer shows
  EXPECT_FALSE(s.shown("Canvas/RewardPopup"));
  ASSERT_EQ(s.history().size(), 1u);
  EXPECT_EQ(s.history()[0].label, "福利");
  // The box shows the paid amount to the cent.
  EXPECT_NEAR(s.history()[0].amount, amount, 0.005);
  EXPECT_NEAR(s.data().getCash(), amount, 0.005);
  EXPECT_TRUE(s.shown("Canvas/cashWindow"));
  EXPECT_EQ(GameSettings::of(s.eng()).interactiveWalletData.label, "福利") << "what the cash window announces";
}

TEST(RewardPopup, EachRewardShowsItsPictureAndHintAndAnUnknownOneShowsNothing) {
  RewardLaunch s;
  struct Case {
    int id;
    const char* picture;  // none: the popup stays closed
    const char* hint;
  };
  const Case cases[] = {{0, "reward_lives1", "+1 life"},
                        {1, "reward_lives2", "+2 lives"},
                        {2, "reward_lives3", "+3 lives"},
                        {3, "boost_show_moves", "+1 Extra moves"},
                        {4, "boost_show_rainbow", "+1 Rainbow bubble"},
                        {5, "reward_double", "Your next prize is doubled"},
                        {6, nullptr, nullptr},
                        {-1, nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    LogCapture log;
    s.menus().showReward(c.id);
    s.frames(kSecond / 2);
    ASSERT_EQ(s.shown("Canvas/RewardPopup"), c.picture != nullptr);
    if (!c.picture) {
      EXPECT_NE(log.text().find("no picture for reward " + std::to_string(c.id)), std::string::npos) << log.text();
      continue;
    }
    EXPECT_EQ(s.eng().find(kPopup + "basicBox/icon")->getComponent<engine::Image>()->sprite, c.picture);
    EXPECT_EQ(s.text(kPopup + "basicBox/imgTips"), c.hint);
    EXPECT_FALSE(s.shown(kPopup + "SpBox"));
    ASSERT_TRUE(s.tap(kPopup + "Close"));
    EXPECT_FALSE(s.shown("Canvas/RewardPopup"));
    EXPECT_FALSE(s.shown("Canvas/cashWindow")) << "a picture reward pays nothing";
  }
  EXPECT_TRUE(s.history().empty());
}

// A cash box that goes without its close button (replaced by another reward, or left open
// when the level scene is built again) is paid as it goes, once, without a cash window.
TEST(RewardPopup, ACashBoxThatGoesWithoutItsButtonIsStillPaidOnce) {
  RewardLaunch s;
  s.menus().showReward_Sp1(0.5f);
  s.frames(kSecond / 2);
  EXPECT_EQ(s.text(kPopup + "SpBox/sp1_text"), "+$0.50");
  s.menus().showReward(0);
  ASSERT_EQ(s.history().size(), 1u);
  EXPECT_FLOAT_EQ(s.history()[0].amount, 0.5f);
  EXPECT_TRUE(s.shown(kPopup + "basicBox"));

  s.menus().showReward_Sp1(1.25f);
  s.frames(kSecond / 2);
  s.eng().loadScene("game");
  s.frames(kSecond);
  ASSERT_NE(MenuManager::of(s.eng()).current, nullptr);
  EXPECT_FALSE(s.shown("Canvas/RewardPopup"));
  ASSERT_EQ(s.history().size(), 2u);
  EXPECT_EQ(s.history()[1].label, "福利");
  EXPECT_FLOAT_EQ(s.history()[1].amount, 1.25f);
  EXPECT_NEAR(s.data().getCash(), 1.75f, 1e-4);
  s.eng().loadScene("game");
  s.frames(2);
  EXPECT_EQ(s.history().size(), 2u);
}

// The bubble shows 3 to 7 s after the level opens, at a side and one of five heights, pops up
// in 0.3 s, then crosses to the other side every 15 s in a straight line.
TEST(FloatingBubble, ShowsAfterThreeToSevenSecondsAndCrossesFromSideToSideEveryFifteen) {
  const std::set<float> heights = {-200.f, -100.f, 0.f, 100.f, 200.f};
  auto nearestHeight = [](float y) { return std::clamp(std::round(y / 100.f) * 100.f, -200.f, 200.f); };
  std::set<bool> startSides;
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    RewardLaunch s(seed);
    FloatingRedPack& popo = s.popo();
    engine::GameObject& bubble = *popo.parts.btnPopo;
    const double opened = s.eng().time().time;
    ASSERT_TRUE(s.until([&] { return bubble.activeSelf(); }, 8 * kSecond));
    const double after = s.eng().time().time - opened;
    EXPECT_GE(after, 3.0);
    EXPECT_LE(after, 7.0 + 1.0 / kSecond);
    engine::Vec2 at = bubble.transform().localPosition();
    EXPECT_FLOAT_EQ(std::fabs(at.x), 228.f);
    EXPECT_EQ(heights.count(at.y), 1u) << at.y;
    EXPECT_EQ(popo.isleft, at.x < 0);
    startSides.insert(popo.isleft);
    EXPECT_LT(bubble.transform().localScale().x, 0.2f);
    s.frames(kSecond * 3 / 10 + 1);
    EXPECT_FLOAT_EQ(bubble.transform().localScale().x, 1.f);
    // Sampled a frame after each crossing began: within a pixel of its ends.
    for (int crossing = 0; crossing < 3; ++crossing) {
      const engine::Vec2 from = bubble.transform().localPosition();
      s.frames(kSecond * 15 / 2);
      const engine::Vec2 half = bubble.transform().localPosition();
      s.frames(kSecond * 15 / 2);
      const engine::Vec2 to = bubble.transform().localPosition();
      EXPECT_NEAR(to.x, from.x < 0 ? 228.f : -228.f, 1.f) << "crossing " << crossing;
      EXPECT_NEAR(nearestHeight(to.y), to.y, 1.f);
      EXPECT_NEAR(half.x, 0.f, 2.f) << "linear, crossing " << crossing;
      EXPECT_NEAR(half.y, (from.y + to.y) / 2, 2.f);
    }
  }
  EXPECT_EQ(startSides.size(), 2u) << "the seeds start it on both sides";
}

// A tap queues one "Bubble red envelope" and sends the bubble away for the rest of the level;
// the packet is paid once after a watched video and not at all after a failed one.
TEST(FloatingBubble, ATapQueuesOnePacketThatAWatchedVideoPaysOnce) {
  for (bool videosPay : {true, false}) {
    SCOPED_TRACE(videosPay);
    RewardLaunch s(1, videosPay);
    FloatingRedPack& popo = s.popo();
    ASSERT_TRUE(s.scene.untilReady());
    ASSERT_TRUE(s.until([&] { return popo.isMove; }, 8 * kSecond));
    s.frames(kSecond);
    ASSERT_TRUE(s.tap(kBubble));
    popo.gotoRedPack();  // a second tap on the shrinking bubble
    ASSERT_TRUE(s.shown("Canvas/redPackCashWindow"));
    RedPackWindow& window = *s.menus().redPackCashWindow->getComponent<RedPackWindow>();
    EXPECT_EQ(window.ORPWD.name, "Bubble red envelope");
    EXPECT_TRUE(GameSettings::of(s.eng()).myOpenRedPackWindowData.empty()) << "one packet for one bubble";
    EXPECT_FLOAT_EQ(GameSettings::of(s.eng()).popoCash, 0.f);
    s.frames(kSecond);
    EXPECT_FALSE(popo.parts.btnPopo->activeSelf());

    ASSERT_TRUE(s.tap("Canvas/redPackCashWindow/Panel/Collect"));
    s.frames(kSecond);
    EXPECT_EQ(s.host->count("showVideoAd"), 1);
    if (videosPay) {
      ASSERT_EQ(s.history().size(), 1u);
      EXPECT_EQ(s.history()[0].label, "Bubble red envelope");
      EXPECT_FLOAT_EQ(s.history()[0].amount, window.addDoubleCashNum);
      EXPECT_NEAR(s.data().getCash(), window.addDoubleCashNum, 1e-3);
      EXPECT_TRUE(s.shown("Canvas/cashWindow"));
      EXPECT_FALSE(s.shown("Canvas/redPackCashWindow"));
    } else {
      EXPECT_TRUE(s.history().empty());
      EXPECT_FLOAT_EQ(s.data().getCash(), 0.f);
      EXPECT_TRUE(s.shown("Canvas/redPackCashWindow")) << "the window stays for another try";
    }
    s.frames(20 * kSecond);
    EXPECT_FALSE(popo.parts.btnPopo->activeSelf()) << "one bubble a level";
  }
}

