/*
 * Plays the level scene's popups as a player would: a test launches the scene through PopupLaunch,
 * taps buttons by their path or pushes keys, and steps frames between. It then reads what came of
 * it from the game state, the stored preferences, the wallet, the lives and the host events. The
 * helpers bring a level to the point where a popup is open, so a test starts from there. Counts
 * such as levelStarts are read just before the action under test and compared afterwards. Waits
 * are counted in frames, so a tap on a popup comes only after the frames its opening takes.
 */
#include <gtest/gtest.h>

#include "bridge/AdStrategy.h"
#include "core/CashText.h"
#include "core/Texts.h"
#include "economy/CashCredit.h"
#include "economy/Player.h"
#include "economy/WalletHistory.h"
#include "engine/Prefs.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/FieldSettings.h"
#include "flow/ColorMarksSwitch.h"
#include "flow/GameStateMachine.h"
#include "tests/support/PopupLaunch.h"

// The popups of the level scene played through their buttons.

namespace {

// Waits are written as fractions or multiples of this and tap limits too: kSecond / 2 is 30
// frames, 4 * kSecond is 240.
constexpr int kSecond = 60;  // frames

// Runs the level into the continue offer: its last move goes nowhere.
void runOutOfMoves(PopupLaunch& s) {
  // A failed ASSERT leaves only this helper, not the test that called it, so the first failure
  // reported is the one to read.
  ASSERT_TRUE(s.untilReady());
  // The level must begin with more than one move; tests later take a count above 1 as proof of a
  // fresh start.
  ASSERT_GT(s.scene.level().LimitAmount(), 1.f);
  s.scene.level().SetLimitAmount(1);
  s.shootBlueInto(6);
  ASSERT_TRUE(s.until([&] { return PopupLaunch::open(s.menus().PreFailedBanner); }));
  s.frames(kSecond / 2);  // the popup has opened
}

// Press and release go in together, so no key is still held when the next press comes; the two
// frames let the scene act on them.
void pressBack(PopupLaunch& s) {
  s.eng().input().push(engine::KeyEvent{engine::Key::Back, true});
  s.eng().input().push(engine::KeyEvent{engine::Key::Back, false});
  s.frames(2);
}

// Needs a level that one shot wins and the cash layer on: with the layer off a win goes straight
// to the next level and this popup never opens. The last half second lets the popup finish opening
// before a caller taps in it.
void winTheLevel(PopupLaunch& s) {
  s.shootBlueInto(2);
  ASSERT_TRUE(s.until([&] { return PopupLaunch::open(s.menus().MenuWin); }));
  s.frames(kSecond / 2);
}

}  // namespace

// Declining costs nothing: the life count stays, and no "tili" event is sent, as one would be for
// a start that takes a life.
TEST(PopupFlow, DecliningTheContinueOfferPlaysTheLevelAgainWithoutALife) {
  PopupLaunch s({.level = blueCannotWin()});
  runOutOfMoves(s);
  const int lives = s.progress().Lifes;
  const int starts = s.levelStarts;
  ASSERT_TRUE(s.tap("Canvas/PreFailedBanner/Panel/Close"));
  s.frames(2);
  EXPECT_EQ(s.levelStarts, starts + 1) << "the level scene starts again";
  EXPECT_EQ(s.eng().prefs().getInt("VELKO_OpenLevel"), 1);
  EXPECT_EQ(s.progress().Lifes, lives);
  EXPECT_TRUE(s.events("tili").empty());
  // The move count was cut to 1 and then used up, so a value above 1 can only come from the level
  // being set up again.
  EXPECT_GT(s.scene.level().LimitAmount(), 1.f) << "the same level, from its start";
}

// The offer opens with no moves left, so the count afterwards is exactly what the video paid.
TEST(PopupFlow, ContinuingByVideoAddsTheExtraMovesOnceAndPlayResumesASecondLater) {
  PopupLaunch s({.level = blueCannotWin()});
  runOutOfMoves(s);
  // A host that answers twice for one request must not pay twice.
  s.host->on("showVideoAd", [](ScriptedHost& host, const std::string&) {
    host.reply("videoCallBack", "0");
    host.reply("videoCallBack", "0");
  });
  ASSERT_TRUE(s.tap("Canvas/PreFailedBanner/Panel/Play"));
  s.frames(2);
  // Two payments would leave twice this number, so equality with it also proves that the second
  // answer was ignored.
  const int extra = FieldSettings::of(s.eng()).current->ExtraFailedMoves;
  EXPECT_EQ(s.scene.level().LimitAmount(), static_cast<float>(extra));
  EXPECT_FALSE(PopupLaunch::open(s.menus().PreFailedBanner));
  // The whole list is compared, so a second click or success event would fail here as well.
  EXPECT_EQ(s.events("video_bushu_click"), std::vector<std::string>{"1"});
  EXPECT_EQ(s.events("video_bushu_success"), std::vector<std::string>{"1"});
  EXPECT_EQ(s.state(), GameState::WaitAfterClose);
  // Brackets the one-second wait: 2 + 55 = 57 stepped frames still wait, and 10 more make 67, by
  // which time play has resumed.
  s.frames(kSecond - 5);
  EXPECT_EQ(s.state(), GameState::WaitAfterClose);
  s.frames(10);
  EXPECT_EQ(s.state(), GameState::Playing);
}

// One scene serves all four ways, since each turn ends in Playing and the next can open the pause
// again.
TEST(PopupFlow, ClosingThePauseResumesPlayOneSecondLaterByItsButtonTheBackKeyOrAnyOtherWay) {
  PopupLaunch s({.level = oneShotWin()});
  ASSERT_TRUE(s.untilReady());
  struct Way {
    const char* what;
    std::function<void()> close;
  };
  // The last way touches no button or key: resuming has to follow from the popup being hidden, not
  // from a particular handler.
  const Way ways[] = {
      {"close button", [&] { EXPECT_TRUE(s.tap("Canvas/MenuPause/Panel/Close")); }},
      {"go on button", [&] { EXPECT_TRUE(s.tap("Canvas/MenuPause/Panel/Continue")); }},
      {"back key", [&] { pressBack(s); }},
      {"hidden by code", [&] { s.menus().MenuPause->setActive(false); }},
  };
  for (const Way& way : ways) {
    ASSERT_TRUE(s.tap("HUD/TopBar/Pause")) << way.what;
    s.frames(kSecond / 2);
    ASSERT_EQ(s.state(), GameState::Pause) << way.what;
    ASSERT_TRUE(PopupLaunch::open(s.menus().MenuPause)) << way.what;
    way.close();
    EXPECT_FALSE(PopupLaunch::open(s.menus().MenuPause)) << way.what;
    // No frame is stepped between hiding the popup by code and this check, so the state has to
    // change within setActive itself.
    EXPECT_EQ(s.state(), GameState::WaitAfterClose) << way.what;
    // The back key has already spent 2 frames, so it is checked at 54 and at 64; the other ways at
    // 52 and 62. Both checks stay on their side of the 60-frame wait.
    s.frames(kSecond - 8);
    EXPECT_EQ(s.state(), GameState::WaitAfterClose) << way.what;
    s.frames(10);
    EXPECT_EQ(s.state(), GameState::Playing) << way.what;
  }
  // The back key opens the pause while the level is played.
  pressBack(s);
  EXPECT_EQ(s.state(), GameState::Pause);
}

// Restart from the pause menu stands for any start that costs a life. Each case launches its own
// scene, because the cash layer is chosen at launch.
TEST(PopupFlow, StartingALevelTakesALifeOrAsksForOne) {
  struct Case {
    const char* what;
    int lives;
    // True turns the cash layer off.
    bool whiteBag;
    bool starts;
    bool lifeShop;
    // Null means that no tip text may show at all.
    const char* tip;
  };
  const Case cases[] = {
      {"a life left", 3, false, true, false, nullptr},
      {"no life, cash layer on: the life shop", 0, false, false, true, nullptr},
      {"no life, cash layer off: a tip", 0, true, false, false, "Vidas insuficientes"},
  };
  for (const Case& c : cases) {
    PopupLaunch s({.level = oneShotWin(), .whiteBag = c.whiteBag});
    ASSERT_TRUE(s.untilReady());
    s.progress().Lifes = c.lives;
    const int starts = s.levelStarts;
    ASSERT_TRUE(s.tap("HUD/TopBar/Pause"));
    s.frames(kSecond / 2);
    ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Restart")) << c.what;
    s.frames(2);
    EXPECT_EQ(s.levelStarts, starts + (c.starts ? 1 : 0)) << c.what;
    if (c.starts) {
      // With 3 lives the restart leaves 2. The remaining checks are about a refused start, so this
      // case ends here.
      EXPECT_EQ(s.progress().Lifes, c.lives - 1) << c.what;
      continue;
    }
    EXPECT_EQ(s.state(), GameState::Pause) << "still in the menu: " << c.what;
    EXPECT_TRUE(PopupLaunch::open(s.menus().MenuPause)) << c.what;
    EXPECT_EQ(PopupLaunch::open(s.menus().MenuLifeShop), c.lifeShop) << c.what;
    // Over the pause menu the life shop's backdrop hides it, ribbon and all.
    if (c.lifeShop) EXPECT_GT(s.menus().MenuLifeShop->getComponent<engine::Image>()->color.a, 0.9f) << c.what;
    const engine::GameObject* tips = s.menus().TipsWindow;
    // Joins the news text of every tip in the open window: a closed window leaves it empty, and a
    // tip shown twice would read as doubled text and fail the comparison.
    std::string shown;
    if (PopupLaunch::open(tips))
      for (const engine::Transform* tip : tips->transform().children())
        if (const engine::Transform* news = tip->find("lbNews"))
          shown += news->gameObject().getComponent<engine::Text>()->text;
    EXPECT_EQ(shown, c.tip ? c.tip : "") << c.what;
  }
}

// Level 1 started three times (its restart reloads the scene): how to play is shown at the first start only.
TEST(PopupFlow, HowToPlayIsShownOnceThoughTheFirstLevelIsReplayed) {
  PopupLaunch s({.level = oneShotWin()});
  int shown = 0;
  for (int start = 0; start < 3; ++start) {
    // Restart takes a life, so the count is topped up each time; with none left the life shop
    // would open instead of the level.
    s.progress().Lifes = 5;
    // Looks only once the opening banner has gone and play has begun; checked earlier, a tutorial
    // still to come would be missed.
    ASSERT_TRUE(s.until([&] { return gameStatus(s.eng()) == GameState::Playing && !PopupLaunch::open(GameStateMachine::of(s.eng()).current->parts.PreTutorial); }));
    s.frames(kSecond / 2);
    if (PopupLaunch::open(s.menus().MenuTutorial)) {
      ++shown;
      ASSERT_TRUE(s.tap("Canvas/Tutorial/Panel/Play"));
    }
    // After the tutorial is dismissed play has to be ready again before the pause button is
    // tapped.
    ASSERT_TRUE(s.untilReady());
    ASSERT_TRUE(s.tap("HUD/TopBar/Pause"));
    s.frames(kSecond / 2);
    ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Restart"));
    s.frames(2);
  }
  EXPECT_EQ(shown, 1);
  // The flag is kept in the preferences, which is why it outlasts the scene's reloads.
  EXPECT_EQ(s.eng().prefs().getInt("Seen.HowToPlay"), 1);
}

TEST(PopupFlow, OnlyTheFirstTenStartsOfARunAreToldAsTiliAndLevelsAboveTenAsLevelZero) {
  PopupLaunch s({.level = oneShotWin(), .openLevel = 11});
  // Counts as nine starts already made. The first restart is the tenth and is told as "10"; the
  // second is past ten and adds no "tili" event, though both still send "level0".
  GameSettings::of(s.eng()).useLift = 9;
  for (int start = 0; start < 2; ++start) {
    ASSERT_TRUE(s.untilReady());
    s.progress().Lifes = 5;
    ASSERT_TRUE(s.tap("HUD/TopBar/Pause"));
    s.frames(kSecond / 2);
    ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Restart"));
    s.frames(2);
  }
  EXPECT_EQ(s.events("tili"), std::vector<std::string>{"10"});
  EXPECT_EQ(s.events("level0"), (std::vector<std::string>{"1", "1"}));
  EXPECT_TRUE(s.events("level11").empty());
}

// Level 100 is the last one with a file, so going on from it stores 101 as both the open level and
// the frontier.
TEST(PopupFlow, DecliningTheLevelEndPacketAfterTheLastLevelFileOpensTheEndlessLevel) {
  PopupLaunch s({.level = oneShotWin(), .openLevel = 100});
  winTheLevel(s);
  // Read after the win, so that whatever the winning shot itself paid is not mistaken for the
  // packet's pay.
  const float balance = Player::of(s.eng()).getCash();
  EXPECT_FALSE(s.tap("Canvas/MenuWin/Panel/btnClose")) << "the close button waits 3 s";
  pressBack(s);
  EXPECT_TRUE(PopupLaunch::open(s.menus().MenuWin)) << "nothing to close yet: the back key waits too";
  const int starts = s.levelStarts;
  // The tap is itself the condition: it fails while the button is hidden, and the first one that
  // lands ends the wait. The 4 s limit leaves a second beyond the button's 3 s.
  ASSERT_TRUE(s.until([&] { return s.tap("Canvas/MenuWin/Panel/btnClose"); }, 4 * kSecond));
  s.frames(2);
  EXPECT_EQ(s.levelStarts, starts + 1);
  EXPECT_EQ(s.eng().prefs().getInt("VELKO_OpenLevel"), 101);
  EXPECT_EQ(s.eng().prefs().getInt("VELKO_ShowLevel"), 101);
  EXPECT_EQ(Player::of(s.eng()).getCash(), balance) << "a declined packet pays nothing";
}

TEST(PopupFlow, WithTheCashLayerOffAWinGoesOnToTheNextLevelWithoutAPacket) {
  PopupLaunch s({.level = oneShotWin(), .whiteBag = true});
  ASSERT_TRUE(s.untilReady());
  // Taken before the shot, because here the next level follows the win with no tap in between.
  const int starts = s.levelStarts;
  s.shootBlueInto(2);
  ASSERT_TRUE(s.until([&] { return s.levelStarts > starts; }));
  EXPECT_EQ(s.eng().prefs().getInt("VELKO_OpenLevel"), 2);
  EXPECT_TRUE(WalletHistory::of(s.eng()).myWalleData().empty());
}

TEST(PopupFlow, APaidLevelEndPaysOnceAndTheCashWindowGoesOnToTheNextLevel) {
  PopupLaunch s({.level = oneShotWin()});
  winTheLevel(s);
  // Kept now, because collecting closes the popup; the wallet entry must later read the same as
  // this text.
  const std::string offered = s.eng().find("Canvas/MenuWin/Panel/lbDoubleCash")->getComponent<engine::Text>()->text;
  // A window-ad slot pays at once: two quick taps must still pay once.
  AdStrategy::of(s.eng()).record().strategy = {0, 0};
  AdStrategy::of(s.eng()).record().strategyLength = 2;
  const engine::GameObject* collect = s.eng().find("Canvas/MenuWin/Panel/Collect");
  ASSERT_NE(collect, nullptr);
  // The point is worked out once and raw events are pushed, so the second tap is sent whatever the
  // first did to the button. No frame is stepped between them.
  const engine::UiReach at = engine::uiReach(s.eng(), *collect);
  ASSERT_TRUE(at.reached());
  for (int i = 0; i < 2; ++i) {
    s.eng().input().push({engine::PointerEvent::Type::Press, at.point});
    s.eng().input().push({engine::PointerEvent::Type::Release, at.point});
  }
  s.frames(6);
  // The level end's entries (a red-packet bubble of the winning shot pays one of its own).
  std::vector<WalletEntry> history;
  for (const WalletEntry& w : WalletHistory::of(s.eng()).myWalleData())
    if (w.label == "Clearance red envelope") history.push_back(w);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(cashText(history[0].amount, false), offered);
  // The flag is up while the cash window of a level end is open and down again once the next level
  // has started.
  EXPECT_TRUE(GameSettings::of(s.eng()).isLevelComplete);
  ASSERT_TRUE(PopupLaunch::open(s.menus().CashWindow));
  EXPECT_FALSE(PopupLaunch::open(s.menus().MenuWin));

  s.frames(kSecond / 2);
  const int starts = s.levelStarts;
  ASSERT_TRUE(s.tap("Canvas/cashWindow/Panel/Collect"));
  EXPECT_FALSE(s.tap("Canvas/cashWindow/Panel/Collect")) << "the panel goes while the packets fly";
  ASSERT_TRUE(s.until([&] { return s.levelStarts > starts; }, 3 * kSecond));
  EXPECT_EQ(s.eng().prefs().getInt("VELKO_OpenLevel"), 2);
  EXPECT_EQ(s.eng().prefs().getInt("VELKO_ShowLevel"), 2);
  EXPECT_FALSE(GameSettings::of(s.eng()).isLevelComplete);
}

TEST(PopupFlow, TheCashWindowOfAnyOtherPaymentOnlyCloses) {
  PopupLaunch s({.level = oneShotWin()});
  ASSERT_TRUE(s.untilReady());
  // Paid under a label other than the level end's, with no level won, so closing the cash window
  // has nowhere to go on to.
  CashCredit::credit(s.eng(), 0.5f, "福利");
  s.menus().CashWindow->setActive(true);
  s.frames(kSecond / 2);
  const int starts = s.levelStarts;
  ASSERT_TRUE(s.tap("Canvas/cashWindow/Panel/Collect"));
  ASSERT_TRUE(s.until([&] { return !PopupLaunch::open(s.menus().CashWindow); }, 3 * kSecond));
  // A level start shows within two frames of its cause in the other tests, so these give a wrong
  // one time to be counted.
  s.frames(2);
  EXPECT_EQ(s.levelStarts, starts);
  EXPECT_EQ(s.eng().prefs().getInt("VELKO_OpenLevel"), 1);
}

TEST(PopupFlow, TheLevelListOpensAChosenLevelForALifeAndGivesTheRunningLevelBackWhenLeft) {
  PopupLaunch s({.level = oneShotWin()});
  ASSERT_TRUE(s.untilReady());
  s.eng().prefs().setInt("Score2", 420);  // level 2 was won: level 3 is open, level 4 is not
  // Choosing level 3 in the list must not leave its target behind in the level that is still
  // running, so the count is kept for comparison.
  const int total = s.scene.level().GetTotalTargetCount();
  ASSERT_TRUE(s.tap("HUD/TopBar/Pause"));
  s.frames(kSecond / 2);
  ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Levels"));
  s.frames(kSecond / 2);
  // The tap succeeds even on a locked level: its result says that the button was reached, not that
  // anything was chosen.
  ASSERT_TRUE(s.tap("Canvas/LevelList/Panel/List/Level4"));
  s.frames(2);
  EXPECT_FALSE(PopupLaunch::open(s.menus().MenuPlay)) << "a locked level is not chosen";
  ASSERT_TRUE(s.tap("Canvas/LevelList/Panel/List/Level3"));
  s.frames(kSecond / 2);
  ASSERT_TRUE(PopupLaunch::open(s.menus().MenuPlay));
  EXPECT_EQ(s.eng().find("Canvas/MenuPlay/Panel/Ribbon/Title")->getComponent<engine::Text>()->text,
            Texts::of(s.eng()).GetUIText(41) + "3");
  // Back out: the pre-level popup, then the list, then the pause.
  ASSERT_TRUE(s.tap("Canvas/MenuPlay/Panel/Close"));
  s.frames(kSecond / 2);
  EXPECT_EQ(s.state(), GameState::Map);
  ASSERT_TRUE(s.tap("Canvas/LevelList/Panel/Close"));
  s.frames(2);
  EXPECT_EQ(s.state(), GameState::Pause);
  EXPECT_EQ(s.eng().prefs().getInt("VELKO_OpenLevel"), 1);
  EXPECT_EQ(s.scene.level().GetTotalTargetCount(), total) << "the running level keeps its target";
  // And in again, this time to play level 3.
  ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Levels"));
  s.frames(kSecond / 2);
  ASSERT_TRUE(s.tap("Canvas/LevelList/Panel/List/Level3"));
  s.frames(kSecond / 2);
  // Read only now, after the browsing, so the differences below belong to Play alone: one start
  // and one life.
  const int lives = s.progress().Lifes, starts = s.levelStarts;
  ASSERT_TRUE(s.tap("Canvas/MenuPlay/Panel/Play"));
  s.frames(2);
  EXPECT_EQ(s.levelStarts, starts + 1);
  EXPECT_EQ(s.progress().Lifes, lives - 1);
  EXPECT_EQ(s.eng().prefs().getInt("VELKO_OpenLevel"), 3);
}

TEST(PopupFlow, ThePausesColourMarksBoxStoresTheChoiceAndTheFieldShowsIt) {
  PopupLaunch s({.level = oneShotWin()});
  ASSERT_TRUE(s.untilReady());
  // Looks at the ball in one cell of the field; a ball with no "ColorMark" child counts as
  // unmarked.
  auto marked = [&] {
    for (engine::Transform* c : s.scene.cell(0, 1)->Busy()->transform().children())
      if (c->gameObject().name() == "ColorMark") return c->gameObject().activeSelf();
    return false;
  };
  const std::string box = "Canvas/MenuPause/Panel/Settings/ColorMarksOn";
  auto ticked = [&] { return s.eng().find(box)->getComponent<ColorMarksSwitch>()->tick->activeSelf(); };
  ASSERT_TRUE(s.tap("HUD/TopBar/Pause"));
  s.frames(30);
  EXPECT_FALSE(ticked());
  ASSERT_TRUE(s.tap(box));
  EXPECT_EQ(s.eng().prefs().getInt("ColorMarks"), 1);
  EXPECT_TRUE(ticked());
  EXPECT_TRUE(marked());
  ASSERT_TRUE(s.tap(box));
  EXPECT_EQ(s.eng().prefs().getInt("ColorMarks"), 0);
  EXPECT_FALSE(marked());
  // The box has gone 0, 1, 0 and now 1 again, so the choice stored for the next opening is the
  // ticked one.
  ASSERT_TRUE(s.tap(box));
  ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Continue"));
  // The next opening shows the stored choice.
  s.frames(90);
  // The 90 frames before this cover the one-second wait after closing the pause, with half a
  // second to spare.
  ASSERT_TRUE(s.tap("HUD/TopBar/Pause"));
  s.frames(30);
  EXPECT_TRUE(ticked());
}

namespace {

// The win popup declined once its close button shows; the next level starts.
void declineTheWin(PopupLaunch& s) {
  winTheLevel(s);
  // Read before the tap, so the wait below ends on the next level's start and not on an earlier
  // one.
  const int starts = s.levelStarts;
  ASSERT_TRUE(s.until([&] { return s.tap("Canvas/MenuWin/Panel/btnClose"); }, 4 * kSecond));
  ASSERT_TRUE(s.until([&] { return s.levelStarts > starts; }));
}

// Pause, the level list, a level and the pre-level popup's Play: that level starts.
void playFromTheList(PopupLaunch& s, int level) {
  // The level must be unlocked, as a locked one opens no pre-level popup and the Play tap would
  // find nothing. A life must be left too, since Play takes one.
  ASSERT_TRUE(s.untilReady());
  ASSERT_TRUE(s.tap("HUD/TopBar/Pause"));
  s.frames(kSecond / 2);
  ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Levels"));
  s.frames(kSecond / 2);
  ASSERT_TRUE(s.tap("Canvas/LevelList/Panel/List/Level" + std::to_string(level)));
  s.frames(kSecond / 2);
  const int starts = s.levelStarts;
  ASSERT_TRUE(s.tap("Canvas/MenuPlay/Panel/Play"));
  ASSERT_TRUE(s.until([&] { return s.levelStarts > starts; }));
}

}  // namespace

// Two values are kept apart: the level being played and the frontier, the furthest one opened. The
// run goes 5, 3, 5, 2, 5, 6, and only the win at the frontier itself moves it.
TEST(PopupFlow, ReplayingAnEarlierLevelFromTheListNeverMovesTheFrontierAndTheBarsNameTheLevelPlayed) {
  PopupLaunch s({.level = oneShotWin(), .openLevel = 5});
  engine::Engine& e = s.eng();
  const std::string caption = Texts::of(e).GetUIText(41);
  // The user bar shows the caption and the number, the play bar the number alone; both must name
  // the level played, not the frontier.
  auto shown = [&](const std::string& number) {
    EXPECT_EQ(PopupLaunch::textAt(e, "UIUserInfo/UserInfo/lbLevel"), caption + number);
    EXPECT_EQ(PopupLaunch::textAt(e, "HUD/TopBar/Level"), number);
  };
  // The frontier lives in the preferences and in Player, and the two have to agree.
  auto stored = [&](int open, int frontier) {
    EXPECT_EQ(e.prefs().getInt("VELKO_OpenLevel"), open);
    EXPECT_EQ(e.prefs().getInt("VELKO_ShowLevel"), frontier);
    EXPECT_EQ(Player::of(e).showLevel, frontier);
  };
  ASSERT_TRUE(s.untilReady());
  shown("5");

  playFromTheList(s, 3);
  ASSERT_TRUE(s.until([&] { return PopupLaunch::shownAt(e, "Canvas/PrePlayBanner"); }));
  EXPECT_EQ(PopupLaunch::textAt(e, "Canvas/PrePlayBanner/Strip/Title"), caption + "3");
  ASSERT_TRUE(s.untilReady());
  shown("3");
  stored(3, 5);
  Player::of(e).load();  // as a start after quitting during level 3 reads the counter
  EXPECT_EQ(Player::of(e).showLevel, 5) << "the chosen level does not take the frontier back";

  // Winning the replayed level 3 leads back to 5, not on to 4.
  declineTheWin(s);
  stored(5, 5);  // back to the frontier, which level 3's win did not move
  ASSERT_TRUE(s.untilReady());
  shown("5");
  playFromTheList(s, 2);
  declineTheWin(s);
  stored(5, 5);

  declineTheWin(s);  // the frontier itself: now it moves on
  stored(6, 6);
  ASSERT_TRUE(s.untilReady());
  shown("6");
}

// Pause, Retry without a life: the life shop opens over the pause. However it closes, the pause
// is back and play stays paused until the pause itself goes.
TEST(PopupFlow, ClosingAPopupOpenedOverThePauseReturnsToThePause) {
  PopupLaunch s({.level = oneShotWin()});
  struct Way {
    const char* what;
    std::function<void()> close;
  };
  const Way ways[] = {
      {"refill with gems",
       [&] {
         // Buying refills the lives to 5 and closes the shop by itself, with no further tap.
         EXPECT_TRUE(s.tap("Canvas/MenuLifeShop/Panel/BuyLife"));
         EXPECT_EQ(s.progress().Lifes, 5);
       }},
      {"close button", [&] { EXPECT_TRUE(s.tap("Canvas/MenuLifeShop/Panel/Close")); }},
      {"back key", [&] { pressBack(s); }},
  };
  for (const Way& way : ways) {
    ASSERT_TRUE(s.untilReady()) << way.what;
    // Set anew each turn, since the refill leaves 5 lives behind and a restart would then simply
    // start the level.
    s.progress().Lifes = 0;
    s.progress().SetGems(100);
    ASSERT_TRUE(s.tap("HUD/TopBar/Pause")) << way.what;
    s.frames(kSecond / 2);
    ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Restart")) << way.what;
    s.frames(kSecond / 2);
    ASSERT_TRUE(PopupLaunch::open(s.menus().MenuLifeShop)) << way.what;
    way.close();
    EXPECT_FALSE(PopupLaunch::open(s.menus().MenuLifeShop)) << way.what;
    // Closing a popup over play resumes it after a second, so a full second is waited to show that
    // this close does not.
    s.frames(kSecond);
    EXPECT_EQ(s.state(), GameState::Pause) << way.what;
    EXPECT_TRUE(PopupLaunch::open(s.menus().MenuPause)) << way.what;
    ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Continue")) << way.what;
    s.frames(kSecond + 5);
    EXPECT_EQ(s.state(), GameState::Playing) << way.what;
  }
}

// Back closes the topmost window as its Close would, whichever feature it belongs to, and never
// reaches what lies beneath it: no pause opens under a window.
TEST(PopupFlow, BackClosesTheTopmostWindowOfAnyFeatureAndNothingBeneathIt) {
  PopupLaunch s({.level = blueCannotWin()});
  engine::Engine& e = s.eng();
  ASSERT_TRUE(s.untilReady());
  s.frames(kSecond);
  // The window that holds the keys, or null when no window is open.
  auto top = [&]() -> engine::GameObject* {
    engine::FocusGroup* keys = engine::topmostFocusGroup(e);
    return keys ? &keys->gameObject() : nullptr;
  };
  // Climbs from the object to its root, putting each parent's name in front: B under A gives
  // "A/B". The result serves in messages and as the start of a button's path.
  auto pathOf = [](const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
  };
  auto stillPlaying = [&](const std::string& what) {
    EXPECT_EQ(top(), nullptr) << what;
    EXPECT_FALSE(PopupLaunch::open(s.menus().MenuPause)) << what;
    EXPECT_EQ(s.state(), GameState::Playing) << what;
  };
  for (const char* opener : {"UIUserInfo/BottomPanel/btnWallet", "CanvasSceneWorking/btSceneWorking",
                             "UIUserInfo/BottomPanel/btnShare", "CanvasShare/Icons/btnNeiDao"}) {
    ASSERT_TRUE(s.tap(opener)) << opener;
    s.frames(kSecond / 2);
    // The pointer is used again after the window closes, so these windows have to be hidden, not
    // destroyed.
    engine::GameObject* window = top();
    ASSERT_NE(window, nullptr) << opener << " opened no window";
    pressBack(s);
    s.frames(kSecond / 2);
    EXPECT_FALSE(window->activeInHierarchy()) << pathOf(*window);
    stillPlaying(pathOf(*window));
  }
  // The wallet history over the wallet: back closes the history, then the wallet.
  ASSERT_TRUE(s.tap("UIUserInfo/BottomPanel/btnWallet"));
  s.frames(kSecond / 2);
  engine::GameObject* wallet = top();
  ASSERT_NE(wallet, nullptr);
  ASSERT_TRUE(s.tap(pathOf(*wallet) + "/Panel/btnHistory"));
  s.frames(kSecond / 2);
  engine::GameObject* history = top();
  // The history must have taken the keys from the wallet, or the first back would close the wallet
  // instead.
  ASSERT_NE(history, wallet);
  pressBack(s);
  EXPECT_FALSE(history->activeInHierarchy());
  EXPECT_EQ(top(), wallet) << "the wallet stays";
  pressBack(s);
  s.frames(kSecond / 2);
  stillPlaying("the wallet");
}

// In the level list's grid left and right move the focus from level to level, the ring around
// the focused one shows where it is, and Return chooses that level.
TEST(PopupFlow, TheArrowKeysMoveThroughTheLevelListAndItsRingShowsTheFocus) {
  // Opened at level 6 so that level 4 is unlocked when Return chooses it.
  PopupLaunch s({.level = oneShotWin(), .openLevel = 6});
  engine::Engine& e = s.eng();
  auto key = [&](engine::Key k) {
    e.input().push(engine::KeyEvent{k, true});
    e.input().push(engine::KeyEvent{k, false});
    s.frames(2);
  };
  // A level whose ring is missing counts as not focused, the same as one whose ring is hidden.
  auto ringOn = [&](int level) {
    const engine::GameObject* ring = e.find("Canvas/LevelList/Panel/List/Level" + std::to_string(level) + "/FocusRing");
    return ring && ring->activeInHierarchy();
  };
  ASSERT_TRUE(s.untilReady());
  ASSERT_TRUE(s.tap("HUD/TopBar/Pause"));
  s.frames(kSecond / 2);
  ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Levels"));
  s.frames(kSecond / 2);
  // Four steps from level 1 end on level 5; the Left below goes back to 4, the level Return then
  // opens.
  for (int i = 0; i < 4; ++i) key(engine::Key::Right);  // from level 1 along the first row and into the second
  EXPECT_TRUE(ringOn(5));
  key(engine::Key::Left);
  EXPECT_TRUE(ringOn(4));
  EXPECT_FALSE(ringOn(5)) << "one ring, on the focused level";
  key(engine::Key::Return);
  s.frames(kSecond / 2);
  ASSERT_TRUE(PopupLaunch::open(s.menus().MenuPlay));
  EXPECT_EQ(PopupLaunch::textAt(e, "Canvas/MenuPlay/Panel/Ribbon/Title"), Texts::of(e).GetUIText(41) + "4");
}
