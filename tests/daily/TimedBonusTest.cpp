/*
 * Plays the timed bonus in a launched game: a tap starts the video, a countdown follows, and the
 * taps counted during the game decide between nothing, lives, and lives with cash. Two times are
 * moved separately: frames carry the countdown, the game and the tips, while the fixture fixes the
 * wall clock and moves it by ten minutes to end the wait between games. The checks compare the
 * daily allowance with what the window, the tips and the reward popup show. The progress bar's
 * fill is checked at the end without a launch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "core/RecordJson.h"
#include "daily/TimedBonusWindow.h"
#include "economy/DailyAllowance.h"
#include "economy/Player.h"
#include "engine/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/RewardPopupWindow.h"
#include "tests/support/PopupLaunch.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kSecond = 60;  // frames
constexpr const char* kTapButton = "Canvas/ClickRewardWindow/Panel/btnInput";

// The texts of the floating tips shown now, "|" after each.
std::string tipsShown(PopupLaunch& s) {
  const engine::GameObject* tips = s.menus().TipsWindow;
  std::string shown;
  if (!PopupLaunch::open(tips)) return shown;
  for (const engine::Transform* tip : tips->transform().children()) {
    const engine::Transform* news = tip->find("lbNews");
    // Children that are inactive or lack the text are skipped. The "|" also keeps a searched
    // phrase from matching across the end of one tip and the start of the next.
    if (tip->gameObject().activeSelf() && news) shown += news->gameObject().getComponent<engine::Text>()->text + "|";
  }
  return shown;
}

class TimedBonus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.untilReady());
    // The moment is set once the launch is ready, and the tests then move it only through waitOut.
    s.eng().clock().setFixed(std::chrono::system_clock::time_point(*engine::Clock::parseDateTime("2024-03-05 10:00:00")));
  }
  TimedBonusWindow& window() { return *s.menus().TimedBonusWindow->getComponent<TimedBonusWindow>(); }
  DailyAllowance& timedBonus() { return DailyAllowance::timedBonus(s.eng()); }
  bool shown() { return PopupLaunch::open(s.menus().TimedBonusWindow); }
  void open() {
    ASSERT_TRUE(FeatureWindows::open(FeatureWindows::of(s.eng()).timedBonus));
    s.frames(kSecond / 2);
  }
  // The video is watched and the countdown runs out: taps count from here.
  void startGame() {
    // Needs the window open, a use left and the wait over; otherwise the tap brings a refusal and
    // isStart stays false.
    ASSERT_TRUE(s.tap(kTapButton));
    s.frames(1);  // the host's answer
    ASSERT_TRUE(window().isStart);
    EXPECT_FALSE(s.tap(kTapButton)) << "the countdown covers the button";
    ASSERT_TRUE(s.until([&] { return !window().isWait; }));
  }
  // The 600 seconds are the whole wait, the same number waitSeconds gives right after a game
  // starts.
  void waitOut() { s.eng().clock().advance(std::chrono::seconds(600)); }
  // What the reward popup shows: its picture, "cash" for its cash box, "" while it is closed.
  std::string rewardShown() {
    engine::GameObject* popup = s.menus().RewardPopup;
    if (!PopupLaunch::open(popup)) return "";
    if (popup->getComponent<RewardPopupWindow>()->OpenID == 1) return "cash";
    return popup->getComponent<RewardPopupWindow>()->parts.icon->sprite;
  }

  PopupLaunch s{{.level = blueCannotWin()}};
};

TEST_F(TimedBonus, PaysThreeGamesADayEachAfterItsWaitAndRefusesTheRest) {
  // Later checks are relative to these two, so the launch may start with any lives and cash.
  const int lives = s.progress().Lifes;
  const float cash = Player::of(s.eng()).getCash();

  // A game of quick taps: two lives and cash.
  open();
  EXPECT_EQ(window().parts.lbPlayTime->text, "Restam hoje: 3");
  startGame();
  // The use is spent as the game starts, not when it pays: the count is already down from 3 to 2
  // here.
  EXPECT_EQ(window().parts.lbPlayTime->text, "Restam hoje: 2");
  EXPECT_FLOAT_EQ(timedBonus().waitSeconds(), 600.f);
  window().CloseWindow();
  EXPECT_TRUE(shown()) << "no closing during a game";
  // The game ends by itself while the taps go on; 400 only bounds the loop should it never end.
  for (int i = 0; i < 400 && window().isStart; ++i) s.tap(kTapButton);
  EXPECT_GE(window().addNum, 40);
  EXPECT_FALSE(shown());
  EXPECT_EQ(s.progress().Lifes, lives + 2);
  // The cash comes in the reward popup's box and is paid as it closes.
  ASSERT_TRUE(PopupLaunch::open(s.menus().RewardPopup));
  EXPECT_FLOAT_EQ(Player::of(s.eng()).getCash(), cash);
  ASSERT_TRUE(s.tap("Canvas/RewardPopup/Panel/btnOk"));
  // The amount isn't known beforehand, so it is read from the last credit and the balance is
  // checked against it.
  const WalletEntry& paid = GameSettings::of(s.eng()).interactiveWalletData;
  EXPECT_EQ(paid.label, "福利");
  EXPECT_GT(paid.amount, 0.f);
  EXPECT_NEAR(Player::of(s.eng()).getCash(), cash + paid.amount, 0.001);
  EXPECT_TRUE(PopupLaunch::open(s.menus().CashWindow));
  s.menus().CashWindow->setActive(false);
  EXPECT_EQ(s.events("fuli_click"), std::vector<std::string>{"1"});
  EXPECT_EQ(s.events("fuli_success"), std::vector<std::string>{"1"});

  // Too soon: refused, nothing spent.
  s.frames(4 * kSecond);
  open();
  ASSERT_TRUE(s.tap(kTapButton));
  EXPECT_THAT(tipsShown(s), HasSubstr("Isto ainda não começou"));
  // A refusal closes the window by itself within this second, with no tap on Close.
  s.frames(kSecond);
  EXPECT_FALSE(shown());
  EXPECT_EQ(timedBonus().usesLeft(), 2);

  // After the wait: a game without taps pays nothing and leaves the window open with the
  // result; the taps still coming at its button do nothing, and only Close takes it away.
  waitOut();
  // The refusal's tip from the step above has to be gone before the check below that those same
  // words are not shown.
  s.frames(4 * kSecond);
  open();
  startGame();
  ASSERT_TRUE(s.until([&] { return !window().isStart; }, 8 * kSecond));
  EXPECT_THAT(tipsShown(s), HasSubstr("Quase! Tente de novo na próxima"));
  EXPECT_EQ(window().parts.lbHowTo->text, "Quase! Tente de novo na próxima");
  EXPECT_TRUE(shown());
  EXPECT_EQ(s.progress().Lifes, lives + 2);
  // A game that pays nothing still costs its use.
  EXPECT_EQ(timedBonus().usesLeft(), 1);
  s.frames(2 * kSecond);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.tap(kTapButton));
  EXPECT_TRUE(shown());
  EXPECT_THAT(tipsShown(s), Not(HasSubstr("Isto ainda não começou")));
  ASSERT_TRUE(s.tap("Canvas/ClickRewardWindow/Panel/Close"));
  EXPECT_FALSE(shown());
  open();
  EXPECT_THAT(window().parts.lbHowTo->text, HasSubstr("Assista a um vídeo")) << "what to do, before the game";
  ASSERT_TRUE(s.tap(kTapButton));
  EXPECT_THAT(tipsShown(s), HasSubstr("Isto ainda não começou")) << "the wait began with the video";

  // The third game spends the last use; the fourth is for tomorrow.
  waitOut();
  s.frames(4 * kSecond);
  open();
  startGame();
  ASSERT_TRUE(s.until([&] { return !window().isStart; }, 8 * kSecond));
  EXPECT_EQ(timedBonus().usesLeft(), 0);
  // The same call was ignored while the first game ran; with isStart false again it closes the
  // window.
  window().CloseWindow();
  s.frames(4 * kSecond);
  EXPECT_FALSE(shown());
  // The wait is run out on purpose, so that only the spent uses can cause the refusal. Three waits
  // of ten minutes bring the clock from 10:00 to 10:30, still the same day, so no new uses arrive.
  waitOut();
  open();
  ASSERT_TRUE(s.tap(kTapButton));
  EXPECT_THAT(tipsShown(s), HasSubstr("Volte amanhã"));
  s.frames(kSecond);
  EXPECT_FALSE(shown());
  // The event counts games, not rewards: two of the three paid nothing.
  EXPECT_EQ(s.events("fuli_success").size(), 3u);
}

TEST_F(TimedBonus, TheTapCountDecidesTheReward) {
  struct Case {
    int taps;
    int lives;
    bool cash;
    bool closes;
    const char* reward;  // the reward popup's picture, "cash" for its cash box, "" for none
  };
  // Each threshold is tried from both sides: 14 and 15, 24 and 25, 39 and 40 taps. At 40 the two
  // lives are still given, but the popup shows the cash.
  const Case cases[] = {{14, 0, false, false, ""},          {15, 1, false, true, "reward_lives1"},
                        {24, 1, false, true, "reward_lives1"}, {25, 2, false, true, "reward_lives2"},
                        {39, 2, false, true, "reward_lives2"}, {40, 2, true, true, "cash"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps);
    // Three uses and no wait, restored for each case, let six games run in one launch.
    timedBonus().record() = {3, 0.f};
    const int lives = s.progress().Lifes;
    const float cash = Player::of(s.eng()).getCash();
    open();
    startGame();
    // The count is written directly in place of real taps; the reward is worked out from it when
    // the game ends.
    window().addNum = c.taps;
    ASSERT_TRUE(s.until([&] { return !window().isStart; }, 8 * kSecond));
    EXPECT_EQ(s.progress().Lifes, lives + c.lives);
    EXPECT_EQ(rewardShown(), c.reward);
    // This has to come before the balance check, because the cash is paid only as the popup
    // closes.
    if (PopupLaunch::open(s.menus().RewardPopup)) ASSERT_TRUE(s.tap("Canvas/RewardPopup/Panel/btnOk"));
    EXPECT_EQ(Player::of(s.eng()).getCash() > cash, c.cash);
    EXPECT_EQ(PopupLaunch::open(s.menus().CashWindow), c.cash);
    EXPECT_EQ(shown(), !c.closes);
    // Both windows are put away by hand, since the next case checks whether they are open and a
    // lost game leaves its window on screen.
    s.menus().CashWindow->setActive(false);
    s.menus().TimedBonusWindow->setActive(false);
    s.frames(4 * kSecond);
  }
}

TEST(TimedBonusBar, FillsToTheThresholdMarks) {
  struct Case {
    int taps;
    float fill;
  };
  // Between marks the fill grows evenly: 10 taps give 10/15 of 0.21, which is 0.14. From 25 taps
  // it heads from 0.52 towards 0.93, so 39 taps give 0.52 + 14/15 * 0.41, about 0.903, and the
  // 40th jumps to a full bar, where it stays.
  const Case cases[] = {{0, 0.f},     {10, 0.14f},   {15, 0.21f}, {25, 0.52f},
                        {39, 0.52f + 14.f / 15.f * 0.41f}, {40, 1.f},  {90, 1.f}};
  for (const Case& c : cases) EXPECT_NEAR(TimedBonusWindow::barFill(c.taps), c.fill, 1e-5) << c.taps;
}

}  // namespace
