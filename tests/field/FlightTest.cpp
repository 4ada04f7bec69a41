#include <gtest/gtest.h>

#include "engine/Collider2D.h"
#include "engine/Physics.h"
#include "engine/Rigidbody2D.h"
#include "field/AimTrace.h"
#include "field/DrawLine.h"
#include "tests/support/FieldLaunch.h"

namespace {

const char* kLevel =
    "MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 1000/2000/3000\n"
    "1 2 1 2 1 2 1 2 1 2 13\n"
    "0 0 0 0 0 4 0 0 0 0 0\n"
    "0 0 0 0 0 3 0 0 0 0 0\n";

using engine::Vec2;

void hold(FieldLaunch& s, Vec2 aim, int frames) {
  using T = engine::PointerEvent::Type;
  s.eng().input().push({T::Press, s.eng().camera().worldToScreen(aim)});
  s.eng().runFrames(frames);
}

void letGo(FieldLaunch& s, Vec2 at) {
  s.eng().input().push({engine::PointerEvent::Type::Release, s.eng().camera().worldToScreen(at)});
  s.eng().stepHeadless();
}

}  // namespace

TEST(Flight, ReleasesOutsideTheFiringBandDoNotLaunch) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  for (Vec2 p : {Vec2{0, -2.6f}, Vec2{0, 6.1f}}) {
    hold(s, p, 2);
    letGo(s, p);
    s.eng().runFrames(5);
    EXPECT_EQ(s.state(), GameState::Playing) << p.y;
    EXPECT_EQ(s.level().LimitAmount(), 25.f);
    EXPECT_FALSE(s.ready()->launched);
  }
}

TEST(Flight, NoSecondShotWhileOneIsInTheAir) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  s.release({0, 1});
  EXPECT_EQ(s.state(), GameState::BlockedGame);
  s.release({1, 1});
  EXPECT_EQ(s.level().LimitAmount(), 24.f);
}

TEST(Flight, AFlatShotIsSteepenedAndKeepsItsSpeed) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  engine::WeakRef<Ball> shot = s.ready();
  s.release({-40.f, -2.45f});  // about 4 degrees above the horizon
  s.eng().runFrames(3);        // the launch push has become a flight speed
  // Until it reaches the left wall, a quarter of a second later.
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(shot && shot->setTarget);
    const Vec2 v = shot->body()->velocity();
    EXPECT_GE(v.y, 1.7f - 1e-3f);
    EXPECT_GE(v.length(), 15.f - 1e-2f);
    EXPECT_LE(v.length(), 20.f + 1e-2f);
    EXPECT_LT(v.x, 0.f);
    s.eng().stepHeadless();
  }
}

TEST(Flight, AShotAtTheWallBouncesOffItOntoThePredictedBubble) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  engine::WeakRef<Ball> shot = s.ready();
  s.setReadyColour(ItemColor::YELLOW);
  const Vec2 aim{3.55f, -1.2f};
  hold(s, aim, 3);
  Ball* predicted = s.main().BallOnLine[0].get();
  ASSERT_NE(predicted, nullptr);
  ASSERT_TRUE(s.main().touchTheBorder[0]);
  const int row = predicted->square->row, col = predicted->square->col;
  letGo(s, aim);
  float maxX = -1e9f;
  for (int i = 0; i < 200 && shot && shot->setTarget; ++i) {
    maxX = std::max(maxX, shot->transform().position().x);
    s.eng().stepHeadless();
  }
  EXPECT_GE(maxX, 3.55f - 0.3f);  // it went all the way to the right wall
  s.untilReadyOrDecided();
  // It settles next to the bubble the aim line predicted.
  auto around = s.grid().GetSquaresAround(s.cell(row, col), 1);
  Square* landed = s.cell(s.main().lastLandingRow, s.main().lastLandingCol);
  EXPECT_NE(std::find(around.begin(), around.end(), landed), around.end())
      << "predicted " << row << "," << col << " landed " << landed->row << "," << landed->col;
}

TEST(Flight, TheShotStopsOnThePredictedBubbleAndSettlesBesideIt) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  Ball* target = s.cell(2, 5)->Busy();
  ASSERT_NE(target, nullptr);
  s.setReadyColour(ItemColor::YELLOW);
  s.shoot(target->transform().position());
  // Straight up from the launcher into the red bubble: it settles in the cell just below it.
  EXPECT_EQ(s.main().lastLandingRow, 3);
  EXPECT_TRUE(s.main().lastLandingCol == 4 || s.main().lastLandingCol == 5) << s.main().lastLandingCol;
  Ball* landed = s.cell(s.main().lastLandingRow, s.main().lastLandingCol)->Busy();
  ASSERT_NE(landed, nullptr);
  EXPECT_FALSE(landed->enabled());
  EXPECT_EQ(landed->gameObject().layer(), s.eng().physics().layer("Ball"));
  EXPECT_EQ(landed->transform().position(), s.at(s.main().lastLandingRow, s.main().lastLandingCol));
}

TEST(AimLine, RecordsTheBubbleItEndsOnAndTheCeilingCell) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  LevelController& m = s.main();
  Ball* red = s.cell(2, 5)->Busy();
  hold(s, red->transform().position(), 2);
  EXPECT_EQ(m.BallOnLine[0].get(), red);
  EXPECT_FALSE(m.touchTheBorder[0]);
  EXPECT_EQ(DrawLine::of(s.eng()).waypoints[1], DrawLine::of(s.eng()).waypoints[2]);  // no second leg
  letGo(s, {0, -5.f});  // a let-go below the band fires nothing

  // Below the lowest aiming height the line hides and the records stay.
  hold(s, {2.f, -3.f}, 2);
  EXPECT_EQ(m.BallOnLine[0].get(), red);
  letGo(s, {0, -5.f});

}

TEST(AimLine, AnOpenPathToTheCeilingRecordsTheFreeTopCell) {
  FieldLaunch s("MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 1000/2000/3000\n1 1 0 1 1 1 1 1 1 1 13\n");
  ASSERT_TRUE(s.untilReady());
  hold(s, s.at(0, 2), 3);
  EXPECT_EQ(s.main().reverseMesh[0].get(), s.cell(0, 2));
  EXPECT_EQ(s.main().BallOnLine[0].get(), nullptr);
  letGo(s, {0, -5.f});
}

TEST(AimLine, ARayToTheWallReboundsOntoABubble) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  LevelController& m = s.main();
  // Steeply to the right wall: the rebound comes back over the field.
  const Vec2 aim{3.55f, -1.2f};
  hold(s, aim, 3);
  EXPECT_NEAR(m.collidingPoints[0].x, 3.55f, 1e-3f);
  ASSERT_NE(m.BallOnLine[0].get(), nullptr);
  EXPECT_EQ(m.BallOnLine[0]->square->row, 0);  // the mirrored leg reaches the full top row
  EXPECT_TRUE(m.touchTheBorder[0]);
  EXPECT_NE(DrawLine::of(s.eng()).waypoints[2], DrawLine::of(s.eng()).waypoints[1]);
  letGo(s, {0, -5.f});
}

// A bubble that lands keeps a box collider like the field's own bubbles, whether or not it
// was recoloured in the launcher, so later shots stop on it instead of passing through.
TEST(Flight, ALandedBubbleKeepsItsBoxCollider) {
  for (bool recoloured : {false, true}) {
    FieldLaunch s(kLevel);
    ASSERT_TRUE(s.untilReady());
    if (recoloured) s.setReadyColour(ItemColor::YELLOW);
    engine::WeakRef<Ball> shot = s.ready();
    s.shoot(s.at(2, 5));
    ASSERT_TRUE(shot) << recoloured;
    Ball* landed = s.cell(s.main().lastLandingRow, s.main().lastLandingCol)->Busy();
    ASSERT_EQ(landed, shot.get());
    ASSERT_NE(landed->box, nullptr);
    EXPECT_TRUE(landed->box->enabled()) << recoloured;
    EXPECT_TRUE(landed->box->inWorld()) << recoloured;
    EXPECT_EQ(landed->box->size(), (Vec2{0.6f, 0.6f})) << recoloured;
    // The aim line finds it where a field bubble would be found: on its box, past its circle.
    const Vec2 c = landed->transform().position();
    auto hit = s.eng().physics().linecast(c + Vec2{-1.f, 0.28f}, c + Vec2{1.f, 0.28f}, s.eng().physics().mask({"Ball"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().getComponent<Ball>(), landed) << recoloured;
  }
}

// Both side walls rebound the aim line as mirrors: the second leg is the first leg mirrored,
// on the left wall as on the right, and already on the first frame after aiming at the other
// side.
TEST(AimLine, TheReboundMirrorsTheFirstLegOnBothWalls) {
  FieldLaunch s("MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 1000/2000/3000\n1 2 1 2 1 2 1 2 1 2 13\n");
  ASSERT_TRUE(s.untilReady());
  const Vec2 origin = DrawLine::of(s.eng()).waypoints[0];
  for (float side : {-1.f, 1.f})
    for (float before : {-1.f, 1.f})
      for (float degrees : {40.f, 56.f}) {  // the rebound misses row 0, or ends on it
        AimState state;
        state.waypoints = {origin, origin + Vec2{before * 3, 5}, origin + Vec2{before * 3, 5}};
        AimRecord rec;
        const float a = degrees * engine::kDeg2Rad;
        const Vec2 d{side * std::cos(a), std::sin(a)};
        ASSERT_TRUE(traceAim(s.eng().physics(), origin + d * 3.f, 0, TargetType::RescuePets, state, rec));
        const std::string what = "side " + std::to_string(side) + " before " + std::to_string(before) + " at " +
                                 std::to_string(degrees);
        EXPECT_NEAR(rec.collidingPoint.x, side * 3.55f, 1e-3f) << what;
        // The second leg ends on the bubble it meets, or is the rebound's direction itself.
        const Vec2 rebound = (rec.touchTheBorder ? state.waypoints[2] - state.waypoints[1] : state.waypoints[2]).normalized();
        EXPECT_NEAR(rebound.x, -d.x, 1e-3f) << what;
        EXPECT_NEAR(rebound.y, d.y, 1e-3f) << what;
        EXPECT_EQ(rec.touchTheBorder, degrees > 50) << what;
      }
}
