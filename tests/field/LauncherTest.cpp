/*
 * Checks the launcher's two boxes: when they fill, what colours their bubbles may have, and how a
 * tap on the swap control exchanges them. The tests play a nearly empty field of two blue bubbles
 * and a yellow cub, so one shot is enough to take a colour out of it.
 */
#include <gtest/gtest.h>

#include "tests/support/FieldLaunch.h"

namespace {

const char* kLevel =
    "MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 1000/2000/3000\n"
    "1 1 0 0 0 0 0 0 0 0 13\n";

// Null while the second box is empty, which several tests wait on or expect.
Ball* second(FieldLaunch& s) { return s.main().secondSquare()->Busy(); }

}  // namespace

TEST(Launcher, BothBoxesFillAndTheLastMoveLeavesTheSecondEmpty) {
  {
    FieldLaunch s(kLevel);
    ASSERT_TRUE(s.untilReady());
    EXPECT_NE(s.ready(), nullptr);
    EXPECT_TRUE(s.stepUntil([&] { return second(s) != nullptr; }));
    EXPECT_EQ(s.main().lauchingBall.get(), s.ready());
  }
  FieldLaunch last(kLevel);
  ASSERT_TRUE(last.untilReady());
  // With one move left the second box is not refilled, so what is destroyed next stays gone.
  last.level().SetLimitAmount(1);
  if (Ball* b = second(last)) last.eng().destroy(b->gameObject());  // filled while more moves were left
  last.eng().runFrames(30);
  EXPECT_EQ(second(last), nullptr);
  // Yellow has no match beside the empty cell it is shot at, so the shot pops nothing and just
  // uses up the last move.
  last.setReadyColour(ItemColor::YELLOW);
  last.shoot(last.at(0, 5));
  EXPECT_EQ(last.ready(), nullptr);
  EXPECT_EQ(second(last), nullptr);
}

TEST(Launcher, LauncherBubblesAreNotColoursOfTheField) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  s.setReadyColour(ItemColor::RED);
  s.main().GetColorsInGame();
  std::vector<ItemColor> colours;
  for (auto& [k, c] : LevelController::of(s.eng()).colorsDict) colours.push_back(c);
  // Red is in the launcher alone and must be missing; yellow counts through the cub.
  EXPECT_EQ(colours, (std::vector<ItemColor>{ItemColor::BLUE, ItemColor::YELLOW}));
}

TEST(Launcher, AReadyBubbleWhoseColourLeftTheFieldIsRecoloured) {
  // Yellow is the one colour left after the shot, so it must come out whatever the seed draws.
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    FieldLaunch s(kLevel, seed);
    ASSERT_TRUE(s.untilReady());
    ASSERT_TRUE(s.stepUntil([&] { return second(s) != nullptr; }));
    second(s)->getComponent<ColorManager>()->SetColor(ItemColor::BLUE);
    s.setReadyColour(ItemColor::BLUE);
    s.shoot(s.at(0, 2));  // clears every blue bubble
    ASSERT_NE(s.ready(), nullptr);
    EXPECT_EQ(s.ready()->color(), ItemColor::YELLOW);
  }
}

TEST(Launcher, TheSwapExchangesTheTwoBubblesOnlyWhenBothAreThere) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  // Waits until the second bubble rests in its box, not merely until it exists.
  ASSERT_TRUE(s.stepUntil([&] { return second(s) != nullptr && second(s)->transform().position() == s.main().secondSquare()->transform().position(); }));
  Ball* a = s.ready();
  Ball* b = second(s);
  const engine::Vec2 change = s.eng().find("Change")->transform().position();
  using T = engine::PointerEvent::Type;
  s.eng().input().push({T::Press, s.eng().camera().worldToScreen(change)});
  s.eng().input().push({T::Release, s.eng().camera().worldToScreen(change)});
  s.eng().runFrames(30);
  EXPECT_EQ(s.ready(), b);
  EXPECT_EQ(second(s), a);
  // The mark of a bubble ready to fire goes with the place in the catapult, not with the bubble.
  EXPECT_TRUE(b->newBall);
  EXPECT_FALSE(a->newBall);
  EXPECT_EQ(s.level().LimitAmount(), 25.f);  // a swap costs no move

  s.level().SetLimitAmount(1);  // no refill
  s.eng().destroy(second(s)->gameObject());
  // Lets the destruction take effect before the tap.
  s.eng().stepHeadless();
  s.eng().input().push({T::Press, s.eng().camera().worldToScreen(change)});
  s.eng().input().push({T::Release, s.eng().camera().worldToScreen(change)});
  s.eng().runFrames(30);
  EXPECT_EQ(s.ready(), b);
  EXPECT_TRUE(b->newBall);
}
