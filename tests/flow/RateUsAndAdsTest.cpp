/*
 * Drives the rating prompt and the pacing of window ads through a running level. Closed cash
 * windows are reported by afterCashWindowClosed, which opens the rating window when one is due;
 * taps on its real buttons then reach the host and the rating record. On the ad side, fired shots
 * raise a saved counter, and passing the limit asks the host for an ad and starts the count again.
 * The scripted host only counts the calls it gets, so the tests compare those counts with the
 * records.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/AdStrategy.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "core/RecordJson.h"
#include "economy/Player.h"
#include "engine/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/Ball.h"
#include "flow/RateUsStore.h"
#include "flow/RateUsWindow.h"
#include "tests/support/PopupLaunch.h"

namespace {

constexpr int kSecond = 60;  // frames

TEST(RateUs, TheThirdClosedCashWindowAsksAndTheStarsChooseWhereTheHostSendsThePlayer) {
  struct Case {
    int stars;
    const char* hostCall;
  };
  for (const Case c : {Case{5, "startSearchPNAMEIntent"}, Case{3, "sendEmail"}}) {
    SCOPED_TRACE(c.stars);
    PopupLaunch s({.level = blueCannotWin()});
    ASSERT_TRUE(s.untilReady());
    // The result tells whether this closing brought up the prompt, so the first two must say no
    // and the third yes.
    EXPECT_FALSE(afterCashWindowClosed(s.eng()));
    EXPECT_FALSE(afterCashWindowClosed(s.eng()));
    EXPECT_FALSE(PopupLaunch::open(s.menus().RateUsWindow));
    EXPECT_TRUE(afterCashWindowClosed(s.eng()));
    s.frames(kSecond / 2);
    ASSERT_TRUE(PopupLaunch::open(s.menus().RateUsWindow));
    RateUsWindow& w = *s.menus().RateUsWindow->getComponent<RateUsWindow>();
    ASSERT_TRUE(s.tap("Canvas/rateUsWindow/Panel/Star" + std::to_string(c.stars)));
    // Stars fill from the left: a tap on the third lights indices 0 to 2 and leaves 3 and 4 dark.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.StarList[i]->activeSelf(), i < c.stars);
    ASSERT_TRUE(s.tap("Canvas/rateUsWindow/Panel/btnRate"));
    s.frames(kSecond / 2);
    EXPECT_EQ(s.host->count(c.hostCall), 1);
    // The sum shows that the other call was not made as well.
    EXPECT_EQ(s.host->count("startSearchPNAMEIntent") + s.host->count("sendEmail"), 1);
    EXPECT_FALSE(PopupLaunch::open(s.menus().RateUsWindow));
    EXPECT_EQ(RateUsStore::of(s.eng()).record().rated, 1);
    // Twelve more closings reach the fifteenth, past the thirteenth where an unrated player would
    // be asked again.
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(afterCashWindowClosed(s.eng()));
  }
}

TEST(RateUs, APromptDueAsTheLevelEndsShowsInTheNextLevelUntilAnswered) {
  PopupLaunch s({.level = blueCannotWin()});
  ASSERT_TRUE(s.untilReady());
  for (int closing = 0; closing < 3; ++closing) afterCashWindowClosed(s.eng());
  // Loading twice without an answer shows that merely displaying the prompt doesn't use it up.
  for (int level = 0; level < 2; ++level) {
    s.eng().loadScene("game");
    ASSERT_TRUE(s.scene.untilReady());  // the prompt comes before the how-to-play popup is answered
    ASSERT_TRUE(PopupLaunch::open(s.menus().RateUsWindow)) << "the next level, " << level;
  }
  ASSERT_TRUE(s.tap("Canvas/rateUsWindow/Panel/Close"));
  s.frames(kSecond);
  EXPECT_FALSE(PopupLaunch::open(s.menus().RateUsWindow));
  s.eng().loadScene("game");
  ASSERT_TRUE(s.untilReady());
  EXPECT_FALSE(PopupLaunch::open(s.menus().RateUsWindow)) << "answered";
  EXPECT_EQ(RateUsStore::of(s.eng()).record().rated, 0) << "closed, not rated";
}

TEST(AdPacing, EveryShotOfALevelCountsTowardTheWindowAd) {
  PopupLaunch s({.level = blueCannotWin()});
  AdStrategy& ads = AdStrategy::of(s.eng());
  // With a limit of 2, the shots into columns 3, 4 and 5 bring the count to 3, which asks for the
  // ad and resets it to 0.
  ads.record().shotLimit = 2;
  for (int col = 3; col < 6; ++col) s.shootBlueInto(col);
  s.frames(kSecond);
  EXPECT_EQ(s.host->count("showWindowAD"), 1) << "the third shot";
  EXPECT_EQ(ads.record().shotCount, 0);
  s.shootBlueInto(6);
  EXPECT_EQ(ads.record().shotCount, 1);
  // Reads the stored JSON rather than the record in memory, so a count that was never written
  // would fail here.
  EXPECT_EQ(AdStrategy::format().read(RecordJson::parse(s.eng().prefs().getString("ktGame_VELKO_ADData"))).shotCount, 1)
      << "saved";
}

// A triple shot is one shot of the player's: its two side bubbles fly, but do not count.
TEST(AdPacing, ATripleShotCountsOnceTowardTheWindowAd) {
  PopupLaunch s({.level = "MODE 2\nSIZE 11/70\nLIMIT 0/10\nSTARS 99990/99991/99992\n"
                         "1 2 3 4 1 2 3 4 1 2 3\n2 3 4 1 2 3 4 1 2 3 4\n3 4 1 2 3 4 1 2 3 4 1\n"});
  ASSERT_TRUE(s.scene.untilReady());
  AdStrategy& ads = AdStrategy::of(s.eng());
  ads.record().shotLimit = 2;  // three counted shots would show the ad and start again at 0
  int thrown = 0;
  // Counts bubbles leaving the cannon, which is 3 for a single triple shot.
  Ball::of(s.eng()).OnThrew.subscribe([&] { ++thrown; });
  s.scene.main().SetPower(Powerups::TRIPLE);
  s.scene.shoot({0.f, 1.f});
  ASSERT_EQ(thrown, 3) << "the shot and its two side bubbles";
  EXPECT_EQ(ads.record().shotCount, 1);
  EXPECT_EQ(s.host->count("showWindowAD"), 0);
}

TEST(AdPacing, TheShotThatWinsALevelIsCounted) {
  PopupLaunch s({.level = oneShotWin()});
  s.shootBlueInto(2);
  ASSERT_TRUE(s.until([&] { return PopupLaunch::open(s.menus().MenuWin); }));
  // The level ends with this shot, so the count can't depend on a later one.
  EXPECT_EQ(AdStrategy::of(s.eng()).record().shotCount, 1);
}

}  // namespace
