/*
 * Checks what the player sees and does around a shot: aiming, swapping and firing by key, the
 * score labels that float up from popped bubbles, and the marker that counts level scenes. Key
 * events are pushed into the engine's input and take effect in the frames stepped afterwards, so
 * each check follows a step. The tests read the result from scene objects found by name and from
 * the state of the game.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "field/DrawLine.h"
#include "field/KeyboardPlay.h"
#include "field/LevelCounter.h"
#include "field/ScoreLabel.h"
#include "tests/support/FieldLaunch.h"

namespace {

const char* kLevel =
    "MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 1000/2000/3000\n"
    "1 1 0 0 0 0 0 0 0 0 13\n";

using engine::Key;

void key(FieldLaunch& s, Key k, bool down) { s.eng().input().push(engine::KeyEvent{k, down}); }

// Counts the aim dots whose sprite is enabled. A slot may be null and then adds nothing; a point
// that is there must have a SpriteRenderer.
int dotsShown(FieldLaunch& s) {
  int n = 0;
  for (auto& row : s.eng().find("Launcher")->getComponent<DrawLine>()->pointers)
    for (LinePoint* p : row) n += p && p->getComponent<engine::SpriteRenderer>()->enabled();
  return n;
}

}  // namespace

TEST(Keyboard, ArrowsTurnTheAimWithItsLineSpaceFiresAndTabSwaps) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  // Tab needs a bubble in both boxes, and the second one is filled later than the first.
  ASSERT_TRUE(s.stepUntil([&] { return s.main().secondSquare()->Busy() != nullptr; }));
  s.eng().runFrames(30);  // the next bubble settles in its box
  engine::GameObject& anchor = *s.eng().find("Launcher/paotai_AP");
  auto* animator = anchor.getComponent<engine::Animator>();
  auto& keys = *s.eng().find("Launcher")->getComponent<KeyboardPlay>();

  key(s, Key::Right, true);
  s.eng().runFrames(30);  // half a second
  key(s, Key::Right, false);
  s.eng().runFrames(2);
  // The angle grows to the right while the transform's rotation falls, hence the opposite signs in
  // these checks.
  EXPECT_NEAR(keys.angle, 35.f, 2.f);
  EXPECT_GT(dotsShown(s), 5) << "the aim line shows while keys aim";
  EXPECT_LT(anchor.transform().rotation(), -1.f) << "the barrel turns right";
  EXPECT_TRUE(animator->getBool("IsAim"));

  // Both bubbles are noted before the swap, so that the checks after it can tell an exchange from
  // a refill.
  Ball* a = s.ready();
  Ball* b = s.main().secondSquare()->Busy();
  key(s, Key::Tab, true);
  key(s, Key::Tab, false);
  s.eng().runFrames(30);
  EXPECT_EQ(s.ready(), b) << "tab swaps as the swap control does";
  EXPECT_EQ(s.main().secondSquare()->Busy(), a);

  const float moves = s.level().LimitAmount();
  key(s, Key::Space, true);
  key(s, Key::Space, false);
  s.eng().stepHeadless();
  EXPECT_EQ(s.state(), GameState::BlockedGame);
  EXPECT_EQ(s.level().LimitAmount(), moves - 1);
  // The shot is the bubble that Tab brought up, and its push to the right shows that the aim
  // outlived the swap.
  EXPECT_TRUE(b->launched);
  EXPECT_GT(b->speed.x, 0.3f) << "fired where the keys aimed";
  EXPECT_EQ(animator->currentState(), "AnchorPoint_Shoot");
  // The barrel's aim flag and the dots are checked one frame after the shot.
  s.eng().stepHeadless();
  EXPECT_FALSE(animator->getBool("IsAim"));
  EXPECT_EQ(dotsShown(s), 0) << "the line goes with the shot";

  // Keys do nothing while the game is not taking shots.
  s.untilReadyOrDecided();
  // Paused only once the turn has played out, so that it is the pause, not a shot in the air, that
  // holds the move count.
  setGameStatus(s.eng(), GameState::Pause);
  const float before = s.level().LimitAmount();
  key(s, Key::Space, true);
  key(s, Key::Space, false);
  s.eng().runFrames(3);
  EXPECT_EQ(s.level().LimitAmount(), before);
}

TEST(ScoreLabels, PointsFloatUpInTheKindsColourForASecond) {
  using C = ItemColor;
  using T = ItemTypes;
  using P = Powerups;
  struct Case {
    C color;
    T type;
    P power;
    engine::Color expected;
  };
  // The second and third cases are blue bubbles with a power-up and expect the power-up's colour
  // instead of blue. The breakable one ignores its violet, while the cub keeps it.
  const Case cases[] = {
      {C::RED, T::Simple, P::NONE, engine::Color::rgb8(255, 61, 130)},
      {C::BLUE, T::Extra, P::FIRE, engine::Color::rgb8(255, 61, 130)},
      {C::BLUE, T::Simple, P::TRIPLE, engine::Color::rgb8(254, 205, 36)},
      {C::GREEN, T::Simple, P::NONE, engine::Color::rgb8(25, 201, 27)},
      {C::VIOLET, T::Breakable, P::NONE, engine::Color::rgb8(41, 178, 255)},
      {C::ORANGE, T::Simple, P::NONE, engine::Color::rgb8(255, 90, 4)},
      {C::VIOLET, T::Cub, P::NONE, engine::Color::rgb8(193, 58, 196)},
      {C::Unbreakable, T::Simple, P::NONE, engine::Color::rgb8(255, 0, 0)},
  };
  for (const Case& c : cases) {
    const engine::Color got = GetScoreColor(c.color, c.type, c.power);
    EXPECT_TRUE(got.r == c.expected.r && got.g == c.expected.g && got.b == c.expected.b)
        << int(c.color) << "/" << int(c.type) << "/" << int(c.power);
  }

  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  s.setReadyColour(ItemColor::BLUE);
  // The shot joins the blue bubbles in columns 0 and 1, so three pop and three labels are due. It
  // uses release, not shoot, because playing the turn out could outlast the labels.
  s.release(s.at(0, 1));
  std::vector<engine::Text*> labels;
  ASSERT_TRUE(s.stepUntil([&] {
    // Starts each poll from nothing, so labels seen in different frames do not add up to three.
    labels.clear();
    s.eng().find("CanvasScore")->getComponentsInChildren<engine::Text>(labels);
    return labels.size() >= 3;
  }));
  for (engine::Text* l : labels) {
    EXPECT_TRUE(l->text == "20" || l->text == "30" || l->text == "40") << l->text;
    EXPECT_NEAR(l->color.b, 1.f, 0.01f) << "blue bubbles score in blue";
  }
  // A second is 60 frames here; ten more leave some margin.
  s.eng().runFrames(70);
  labels.clear();
  s.eng().find("CanvasScore")->getComponentsInChildren<engine::Text>(labels);
  EXPECT_TRUE(labels.empty()) << "each label lasts a second";
}

TEST(LevelCounter, EachLevelSceneIsCountedOnOneSurvivingMarker) {
  FieldLaunch s(kLevel);
  s.eng().stepHeadless();
  s.eng().loadScene("game");
  s.eng().stepHeadless();
  EXPECT_EQ(LevelCounter::of(s.eng()).levelsCounted, 2);
  std::vector<LevelCounter*> markers;
  // Both scenes are searched into one list, so a second marker left in the freshly loaded scene
  // would show up. Objects already destroyed are passed over.
  s.eng().persistentScene().forEachObject([&](engine::GameObject& o) {
    if (auto* m = o.getComponent<LevelCounter>(); m && !o.destroyed()) markers.push_back(m);
  });
  s.eng().activeScene().forEachObject([&](engine::GameObject& o) {
    if (auto* m = o.getComponent<LevelCounter>(); m && !o.destroyed()) markers.push_back(m);
  });
  EXPECT_EQ(markers.size(), 1u);
}
