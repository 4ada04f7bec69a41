/*
 * Plays the three boosts on a running level and checks stock, label, tick, effect and shop
 * together. Each test builds a Stage around its own PopupLaunch, waits for untilReady, and then
 * works through helpers that turn a BoostType into a button, a stored count or a component. A tap
 * with stock spends one and applies the boost at once. With nothing stored the tap opens the shop,
 * where a watched video applies the boost instead. Taps go through the scene by object path, so
 * the tests also depend on the names in the hierarchy.
 */
#include <gtest/gtest.h>

#include "economy/Player.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/BoostVariables.h"
#include "flow/Boost.h"
#include "flow/BoostShop.h"
#include "flow/PopupFlow.h"
#include "tests/support/PopupLaunch.h"

// The boost buttons beside the launcher and the shop they open, played through their buttons.

namespace {

// The paths must match the scene's object names, because taps and component lookups both go
// through them. A type with no case gets an empty path.
std::string buttonPath(BoostType type) {
  switch (type) {
    case BoostType::ExtraSwitchBallsBoost: return "BoostCanvas/Boost_ExtraSwitchBallsBoost";
    case BoostType::ColorBallBoost: return "BoostCanvas/Boost_ColorBallBoost";
    case BoostType::AimBoost: return "BoostCanvas/Boost_AimBoost";
  }
  return {};
}

struct Stage {
  // The launch options are fixed here, before the level exists. Only the last test passes true, to
  // get a level whose boost buttons are not shown.
  explicit Stage(bool whiteBag = false) : s({.level = blueCannotWin(), .whiteBag = whiteBag}) {}
  int stored(BoostType t) { return Player::of(s.eng()).getBoostNum(static_cast<int>(t)); }
  // Sets an absolute count by adding the difference: with 2 stored and n = 1 it adds -1.
  void store(BoostType t, int n) { Player::of(s.eng()).addBoostNum(static_cast<int>(t), n - stored(t)); }
  engine::GameObject* button(BoostType t) { return s.eng().find(buttonPath(t)); }
  // Dereferences the lookup without a check, so the button must exist in the scene. Call it after
  // untilReady, and not on a Stage built with whiteBag.
  Boost& boost(BoostType t) { return *button(t)->getComponent<Boost>(); }
  std::string count(BoostType t) { return boost(t).lbItemNum->text; }
  bool ticked(BoostType t) { return boost(t).check->activeSelf(); }
  bool tap(BoostType t) { return s.tap(buttonPath(t)); }
  bool shopOpen() { return PopupLaunch::open(s.menus().MenuBoostShop); }
  BoostShop& shop() { return *s.menus().MenuBoostShop->getComponent<BoostShop>(); }
  Ball* ready() { return s.scene.ready(); }
  float moves() { return s.scene.level().LimitAmount(); }

  PopupLaunch s;
};

}  // namespace

TEST(Boost, AStoredBoostIsSpentAppliedAndTicked) {
  Stage b;
  ASSERT_TRUE(b.s.untilReady());
  b.store(BoostType::AimBoost, 2);
  b.store(BoostType::ExtraSwitchBallsBoost, 1);
  b.store(BoostType::ColorBallBoost, 1);
  // store writes the count to Player and not to the label, so a frame runs before the label is
  // read.
  b.s.frames(1);
  EXPECT_EQ(b.count(BoostType::AimBoost), "2");

  // The aim boost: one used, the long line on, the catapult lit; a second tap does nothing
  // while the tick shows.
  ASSERT_TRUE(b.tap(BoostType::AimBoost));
  EXPECT_EQ(b.stored(BoostType::AimBoost), 1);
  EXPECT_EQ(b.count(BoostType::AimBoost), "1");
  EXPECT_TRUE(b.ticked(BoostType::AimBoost));
  EXPECT_TRUE(BoostVariables::of(b.s.eng()).AimBoost);
  EXPECT_TRUE(b.s.scene.main().catapultSquare()->aim_boost_effect->activeSelf());
  ASSERT_TRUE(b.tap(BoostType::AimBoost));
  // One is still in stock, so a second spend would show here as 0.
  EXPECT_EQ(b.stored(BoostType::AimBoost), 1);
  EXPECT_FALSE(b.shopOpen());

  // Extra moves: five more, and the last one stored shows "+".
  const float moves = b.moves();
  ASSERT_TRUE(b.tap(BoostType::ExtraSwitchBallsBoost));
  EXPECT_EQ(b.moves(), moves + 5);
  EXPECT_EQ(b.stored(BoostType::ExtraSwitchBallsBoost), 0);
  EXPECT_EQ(b.count(BoostType::ExtraSwitchBallsBoost), "+");

  // The colour ball: the waiting bubble becomes one; its tick goes when it is fired, the aim
  // boost's stays.
  ASSERT_TRUE(b.tap(BoostType::ColorBallBoost));
  EXPECT_TRUE(b.ready()->colorBoost);
  EXPECT_EQ(b.stored(BoostType::ColorBallBoost), 0);
  EXPECT_TRUE(b.ticked(BoostType::ColorBallBoost));
  b.s.scene.shoot(b.s.scene.at(0, 6));
  EXPECT_FALSE(b.ticked(BoostType::ColorBallBoost));
  EXPECT_TRUE(b.ticked(BoostType::AimBoost));
}

TEST(Boost, ATapDoesNothingOutsidePlayOrOnAPowerUpBubble) {
  Stage b;
  ASSERT_TRUE(b.s.untilReady());
  b.store(BoostType::ColorBallBoost, 1);
  setGameStatus(b.s.eng(), GameState::BlockedGame);
  // Called directly and not tapped, so the result rests on the handler's own look at the game
  // state and not on whether a pointer reaches the button.
  b.boost(BoostType::ColorBallBoost).OnClickBoost();
  EXPECT_FALSE(b.ready()->colorBoost);
  EXPECT_EQ(b.stored(BoostType::ColorBallBoost), 1);
  setGameStatus(b.s.eng(), GameState::Playing);

  // The waiting bubble already carries a power here, and a colour boost must not replace it. With
  // one in stock, neither a spend nor the shop may follow the tap.
  b.s.scene.main().SetPower(Powerups::FIRE);
  ASSERT_TRUE(b.tap(BoostType::ColorBallBoost));
  EXPECT_FALSE(b.ready()->colorBoost);
  EXPECT_EQ(b.stored(BoostType::ColorBallBoost), 1);
  EXPECT_FALSE(b.shopOpen());
}

TEST(Boost, WithNoneStoredTheShopAppliesTheBoostAfterAWatchedVideo) {
  struct Case {
    BoostType type;
    int title, description;  // UI texts
    const char* event;
  };
  for (const Case& c : {Case{BoostType::ExtraSwitchBallsBoost, 6, 7, "video_item1"},
                        Case{BoostType::ColorBallBoost, 8, 9, "video_item2"},
                        Case{BoostType::AimBoost, 70, 71, "video_item3"}}) {
    // A new Stage per case starts with nothing stored, which is what sends the tap to the shop. A
    // shared one would carry the ticks and effects of one boost into the next.
    Stage b;
    ASSERT_TRUE(b.s.untilReady());
    const float moves = b.moves();
    ASSERT_TRUE(b.tap(c.type));
    ASSERT_TRUE(b.shopOpen());
    b.s.frames(30);
    BoostShop& shop = b.shop();
    EXPECT_EQ(shop.lbTitle->text, popupFlow::uiText(b.s.eng(), c.title));
    EXPECT_EQ(shop.description->text, popupFlow::uiText(b.s.eng(), c.description));
    // The button text is number 10 for all three boosts, while the title and description differ.
    EXPECT_EQ(shop.lbBtnTips->text, popupFlow::uiText(b.s.eng(), 10));
    // The icon list is indexed by the enum's numeric value, so its order has to follow BoostType.
    EXPECT_EQ(shop.icon->sprite, shop.icons[static_cast<std::size_t>(c.type)]);
    ASSERT_TRUE(b.s.tap("Canvas/MenuBoostShop/Panel/Video"));
    b.s.frames(2);
    EXPECT_FALSE(b.shopOpen());
    // The whole list is compared, so an event reported twice would give two entries and fail.
    EXPECT_EQ(b.s.events(std::string(c.event) + "_click"), std::vector<std::string>{"1"});
    EXPECT_EQ(b.s.events(std::string(c.event) + "_success"), std::vector<std::string>{"1"});
    EXPECT_EQ(b.stored(c.type), 0) << "a watched video leaves the stock alone";
    EXPECT_TRUE(b.ticked(c.type));
    switch (c.type) {
      case BoostType::ExtraSwitchBallsBoost: EXPECT_EQ(b.moves(), moves + 5); break;
      case BoostType::ColorBallBoost: EXPECT_TRUE(b.ready()->colorBoost); break;
      case BoostType::AimBoost: EXPECT_TRUE(BoostVariables::of(b.s.eng()).AimBoost); break;
    }
  }
}

TEST(Boost, AFailedVideoChangesNothingAndTheAimShopShowsItsOwnTexts) {
  Stage b;
  ASSERT_TRUE(b.s.untilReady());
  // Makes the host answer the next video request with the failure callback, so the shop takes its
  // other path. It has to be set before the Video button is tapped.
  b.s.host->answerWith("showVideoAd", "videoFailCallBack", "0");
  ASSERT_TRUE(b.tap(BoostType::ColorBallBoost));
  b.s.frames(30);
  ASSERT_TRUE(b.s.tap("Canvas/MenuBoostShop/Panel/Video"));
  b.s.frames(10);
  EXPECT_TRUE(b.shopOpen());
  EXPECT_FALSE(b.ready()->colorBoost);
  EXPECT_FALSE(b.ticked(BoostType::ColorBallBoost));
  EXPECT_TRUE(b.s.events("video_item2_success").empty());
  // Its close button's release, where the popup was, fires no bubble.
  const float moves = b.moves();
  ASSERT_TRUE(b.s.tap("Canvas/MenuBoostShop/Panel/Close"));
  b.s.frames(30);
  EXPECT_FALSE(b.shopOpen());
  EXPECT_EQ(b.moves(), moves);
  EXPECT_EQ(b.s.state(), GameState::Playing);

  // Opened for the aim boost after the colour ball, the shop does not keep the last texts.
  ASSERT_TRUE(b.tap(BoostType::AimBoost));
  ASSERT_TRUE(b.shopOpen());
  // A shop that kept the colour ball's texts would show 8 and 9 here.
  EXPECT_EQ(b.shop().lbTitle->text, popupFlow::uiText(b.s.eng(), 70));
  EXPECT_EQ(b.shop().description->text, popupFlow::uiText(b.s.eng(), 71));
}

TEST(Boost, WithoutTheCashLayerTheButtonsAreHidden) {
  Stage b(true);
  ASSERT_TRUE(b.s.untilReady());
  // A button that is absent and one that is inactive in the hierarchy both count as hidden, so the
  // lookup is tested for null before its state is read.
  for (BoostType t : {BoostType::ExtraSwitchBallsBoost, BoostType::ColorBallBoost, BoostType::AimBoost})
    EXPECT_FALSE(b.s.eng().find(buttonPath(t)) && b.s.eng().find(buttonPath(t))->activeInHierarchy());
}
