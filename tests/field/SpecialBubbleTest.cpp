#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "field/BoostVariables.h"
#include "field/Cub.h"
#include "field/DrawLine.h"
#include "field/InPlayBoosts.h"
#include "tests/support/FieldLaunch.h"

// Special bubbles met by real shots: power-up bubbles set off by a landing, the colour ball,
// the aim boost, breakables, lights, clouds, black holes and freed cubs.

namespace {

using engine::Vec2;

std::string level(const std::string& rows, const std::string& stars = "99990/99991/99992") {
  return "MODE 2\nSIZE 11/70\nLIMIT 0/10\nSTARS " + stars + "\n" + rows;
}

int scoreOf(FieldLaunch& s) { return LevelController::of(s.eng()).score; }

}  // namespace

// A plain shot that lands beside a FIRE bubble sets it off.
TEST(SpecialBubble, AShotBesideAPowerUpBubbleSetsItOff) {
  FieldLaunch s(level("1 2 1 2 1 2 1 2 1 2 1\n2 1 2 1 2 1 2 1 2 1 2\n1 2 1 2 1 2 1 2 1 2 1\n2 1 2 1 2 15 2 1 2 1 2\n"));
  ASSERT_TRUE(s.untilReady());
  s.setReadyColour(ItemColor::RED);  // matches nothing here
  s.shoot(s.at(3, 5));
  EXPECT_EQ(s.cell(3, 5)->Busy(), nullptr);
  EXPECT_EQ(s.cell(1, 5)->Busy(), nullptr);  // two rings up
  EXPECT_NE(s.cell(0, 5)->Busy(), nullptr);  // three rings up
  EXPECT_EQ(s.state(), GameState::Playing);
}

// The colour ball matches every colour it touches, each flooded by its own colour, and a
// group of two is enough; landing beside nothing it still pops. It pops itself as soon as its
// match check has started, so it scores 10 instead of its place in the sequence.
TEST(SpecialBubble, TheColourBallMatchesAnyColourFromTwo) {
  struct Case {
    const char* row0;
    int into;
    int points;
  };
  const Case cases[] = {
      {"1 1 0 2 2 0 0 0 0 0 1\n", 2, 10 + 30 + 40 + 50 + 60},  // blue pair and green pair
      {"1 0 0 0 0 0 0 0 0 0 2\n", 1, 10 + 30},                 // a group of two
      {"1 0 0 0 0 0 0 0 0 0 2\n", 5, 10},                      // nothing touched: it pops by itself
  };
  for (const Case& c : cases) {
    FieldLaunch s(level(c.row0));
    ASSERT_TRUE(s.untilReady());
    EXPECT_TRUE(applyColorBall(s.eng()));
    Ball* ball = s.ready();
    EXPECT_TRUE(ball->colorBoost);
    EXPECT_EQ(ball->picture->sprite, "ball_rainbow");
    EXPECT_FALSE(applyColorBall(s.eng())) << "already a colour ball";
    const int before = scoreOf(s);
    s.shoot(s.at(0, c.into));
    EXPECT_EQ(scoreOf(s) - before, c.points) << c.row0 << " into " << c.into;
    EXPECT_EQ(s.cell(0, c.into)->Busy(), nullptr) << "it never stays";
  }
}

// The aim boost lengthens the rebound leg of the aim line from 3 dots to as many as fit, and
// lights the catapult; extra moves add to the moves left.
TEST(SpecialBubble, TheAimBoostShowsTheLongReboundAndExtraMovesAdd) {
  FieldLaunch s(level("1 2 1 2 1 2 1 2 1 2 1\n"));
  ASSERT_TRUE(s.untilReady());
  DrawLine* line = s.eng().find("Launcher")->getComponent<DrawLine>();
  auto shownDots = [&] {
    int n = 0;
    for (LinePoint* p : line->pointers2[0])
      if (p->getComponent<engine::SpriteRenderer>()->enabled()) ++n;
    return n;
  };
  using T = engine::PointerEvent::Type;
  const Vec2 wall{3.4f, -1.2f};
  auto aim = [&](Vec2 at) {
    s.eng().input().push({T::Press, s.eng().camera().worldToScreen(at)});
    s.eng().stepHeadless();
    s.eng().input().push({T::Move, s.eng().camera().worldToScreen(at + Vec2{0, 0.01f})});
    s.eng().stepHeadless();
    const int n = shownDots();
    s.eng().input().push({T::Release, s.eng().camera().worldToScreen({0, -5})});
    s.eng().stepHeadless();
    return n;
  };
  EXPECT_LE(aim(wall), 3);  // the last dot of a chain is not drawn
  Square* catapult = s.main().catapultSquare();
  EXPECT_FALSE(catapult->aim_boost_effect->activeSelf());
  EXPECT_TRUE(applyAimBoost(s.eng()));
  EXPECT_TRUE(BoostVariables::of(s.eng()).AimBoost);
  EXPECT_TRUE(catapult->aim_boost_effect->activeSelf());
  EXPECT_GT(aim(wall), 10);

  const float moves = s.level().LimitAmount();
  EXPECT_TRUE(addExtraMoves(s.eng(), 5));
  EXPECT_EQ(s.level().LimitAmount(), moves + 5);
  EXPECT_FALSE(addExtraMoves(s.eng(), 0));
}

// A plain shot opens the breakable bubbles that touch it: into the next kind of the chain, or
// gone when there is none, or a plain bubble of a level colour when the next kind is random.
// One two cells away stays shut.
TEST(SpecialBubble, AShotOpensTheBreakablesBesideIt) {
  struct Case {
    int kind, at;
    int becomes;  // catalogue index after the shot; 0: gone; -1: a plain bubble of the level
  };
  const Case cases[] = {{19, 1, 20}, {20, 1, 0}, {21, 1, -1}, {19, 0, 19}};
  for (const Case& c : cases) {
    std::string row0;
    for (int col = 0; col < 11; ++col)
      row0 += std::to_string(col == c.at ? c.kind : col == 10 ? 2 : 0) + (col < 10 ? " " : "\n");
    FieldLaunch s(level(row0));
    ASSERT_TRUE(s.untilReady());
    s.setReadyColour(ItemColor::RED);
    s.shoot(s.at(0, 2));
    Ball* b = s.cell(0, c.at)->Busy();
    const std::string what = std::to_string(c.kind) + " at " + std::to_string(c.at);
    if (c.becomes == 0) {
      EXPECT_EQ(b, nullptr) << what;
    } else {
      ASSERT_NE(b, nullptr) << what;
      if (c.becomes > 0) EXPECT_EQ(b->itemKind()->index, c.becomes) << what;
      if (c.becomes < 0) {
        EXPECT_EQ(b->type(), ItemTypes::Simple) << what;
        EXPECT_GE(static_cast<int>(b->color()), 1) << what;
        EXPECT_LE(static_cast<int>(b->color()), 6) << what;
      }
    }
  }
}

// Bubbles that scene content tags: a light pops its whole row and the shot that touched it; a
// cloud changes into a plain bubble of another colour; a black hole swallows the shot.
TEST(SpecialBubble, LightsCloudsAndBlackHolesReactToAShot) {
  const std::string rows = "1 2 1 2 1 2 1 2 1 2 1\n2 1 2 1 2 12 2 1 2 1 2\n";
  for (const char* tag : {"light", "cloud", "black_hole"}) {
    FieldLaunch s(level(rows));
    ASSERT_TRUE(s.untilReady());
    std::vector<std::string> sounds;
    s.hooks().playSound = [&](const std::string& clip) { sounds.push_back(clip); };
    Ball* tagged = s.cell(1, 5)->Busy();
    tagged->gameObject().setTag(tag);
    engine::WeakRef<Ball> shot = s.ready();
    s.setReadyColour(ItemColor::RED);
    s.shoot(tagged->transform().position());
    const std::string t = tag;
    if (t == "light") {
      for (int c = 0; c < 11; ++c) EXPECT_EQ(s.cell(1, c)->Busy(), nullptr) << c;
      EXPECT_NE(s.cell(0, 5)->Busy(), nullptr);
      EXPECT_FALSE(shot) << "the shot pops with the light";
      EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "spark"), 1);
    } else if (t == "cloud") {
      ASSERT_NE(s.cell(1, 5)->Busy(), nullptr);
      EXPECT_EQ(s.cell(1, 5)->Busy()->type(), ItemTypes::Simple) << "the cub bubble became a plain one";
    } else {
      EXPECT_FALSE(shot);
      EXPECT_EQ(s.main().lastLandingRow, -1) << "it never landed";
      EXPECT_NE(s.cell(1, 5)->Busy(), nullptr);
      EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "black_hole"), 1);
    }
  }
}

// A freed cub parachutes from its bubble into the landing area in 2.1 s and lands there;
// once two have landed, the lower one is drawn in front.
TEST(SpecialBubble, FreedCubsParachuteDownAndTheLowerIsDrawnInFront) {
  FieldLaunch s(level("9 1 0 0 0 0 0 0 10 2 0\n"));
  ASSERT_TRUE(s.untilReady());
  s.setReadyColour(ItemColor::BLUE);
  s.shoot(s.at(0, 2));
  ASSERT_EQ(s.main().CubLists.size(), 1u);
  Cub* first = s.main().CubLists[0]->getComponent<Cub>();
  EXPECT_TRUE(first->parachute->activeSelf());
  EXPECT_FALSE(first->shadow->activeSelf());
  s.setReadyColour(ItemColor::GREEN);
  s.shoot(s.at(0, 10));
  ASSERT_EQ(s.main().CubLists.size(), 2u);
  s.eng().runFrames(60 * 3);
  std::vector<Cub*> cubs;
  for (engine::GameObject* o : s.main().CubLists) cubs.push_back(o->getComponent<Cub>());
  for (Cub* c : cubs) {
    EXPECT_TRUE(c->landed);
    EXPECT_FALSE(c->parachute->activeSelf());
    EXPECT_TRUE(c->shadow->activeSelf());
    const Vec2 p = c->transform().position();
    EXPECT_EQ(p, c->targetPos);
    EXPECT_GE(p.x, 0.9f);
    EXPECT_LE(p.x, 3.08f);
    EXPECT_GE(p.y, -3.5f);
    EXPECT_LE(p.y, -2.7f);
  }
  Cub* lower = cubs[0]->targetPos.y < cubs[1]->targetPos.y ? cubs[0] : cubs[1];
  Cub* higher = lower == cubs[0] ? cubs[1] : cubs[0];
  EXPECT_GT(lower->body->sortingOrder(), higher->body->sortingOrder());
  EXPECT_EQ(lower->shadow->getComponent<engine::SpriteRenderer>()->sortingOrder, lower->body->sortingOrder() - 1);
}
