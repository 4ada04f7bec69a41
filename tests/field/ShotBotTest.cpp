#include "field/ShotBot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "field/BotFlight.h"
#include "field/LevelRun.h"
#include "tests/support/FieldLaunch.h"

namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(PELLARO_TEST_DATA) + "/levels/" + name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The bot plays as a player could: every release lies inside the field's walls, above the
// lowest aiming height and below the top of the firing band, and an aim that cleared nothing
// is not taken again at once. Where it means a shot to settle is where the shot settles.
TEST(ShotBot, AimsWhereAPlayerCanAndForeseesWhereItsShotsSettle) {
  for (uint64_t seed : {1u, 2u}) {
    FieldLaunch s(fixture("bot_field.txt"), seed);
    LevelRunOptions o;
    o.bot = true;
    const LevelRunResult r = runLevel(s.eng(), o);
    ASSERT_GE(r.trace.size(), 4u) << seed;
    const LevelController& m = s.main();
    std::size_t foreseen = 0;
    for (std::size_t i = 0; i < r.trace.size(); ++i) {
      const LevelRunShot& t = r.trace[i];
      EXPECT_GT(t.aim.x, m.leftBorder) << seed << " shot " << i;
      EXPECT_LT(t.aim.x, m.rightBorder) << seed << " shot " << i;
      EXPECT_GT(t.aim.y, m.lowerLineAngle) << seed << " shot " << i;
      EXPECT_LT(t.aim.y, 6.0f) << seed << " shot " << i;
      if (i > 0) {
        const LevelRunShot& before = r.trace[i - 1];
        EXPECT_FALSE(before.aim == t.aim && before.popped + before.fallen == 0) << seed << " shot " << i;
      }
      if (t.row == t.expectedRow && t.col == t.expectedCol) ++foreseen;
    }
    EXPECT_GE(foreseen + 1, r.trace.size()) << seed;
    EXPECT_TRUE(r.won) << seed;
  }
}

// With the lamps on, the bot taps a full lamp when its power-up clears more than a plain shot
// would; told it has colour balls, it uses them, and no more of them than it has.
TEST(ShotBot, TapsFullLampsAndUsesTheColourBallsItHas) {
  for (int colourBalls : {0, 2}) {
    FieldLaunch s(fixture("bot_lamps.txt"), 1);
    LevelRunOptions o;
    o.bot = true;
    o.botOptions.colorBalls = colourBalls;
    const LevelRunResult r = runLevel(s.eng(), o);
    EXPECT_TRUE(r.won) << colourBalls;
    EXPECT_GE(r.lampsUsed, 1) << colourBalls;
    if (colourBalls > 0) {
      EXPECT_GE(r.colorBallsUsed, 1);
      EXPECT_LE(r.colorBallsUsed, colourBalls);
    } else {
      EXPECT_EQ(r.colorBallsUsed, 0);
    }
  }
}

// A flight foreseen against the resting bubbles gathered once gives what the physics query of
// every step gives: the same stop, steps and cells, whether the gathered circle holds the
// whole flight or only its start (the rest is then queried).
TEST(ShotBot, GatheredRestingBubblesForeseeFlightsAsThePhysicsDoes) {
  FieldLaunch s(fixture("bot_field.txt"), 1);
  ASSERT_TRUE(s.stepUntil([&] { return s.ready() != nullptr; }));
  Ball& ready = *s.ready();
  const engine::Vec2 from = ready.transform().position();
  const engine::Camera& cam = s.eng().camera();
  const RestingBoxes screen(s.eng(), cam.position, 1.5f * std::hypot(cam.halfWidth(), cam.size));
  const RestingBoxes start(s.eng(), from, 3.f);
  int stopped = 0;
  for (int degrees = 20; degrees <= 160; degrees += 2) {
    const float r = static_cast<float>(degrees) * engine::kDeg2Rad;
    FlightRequest request;
    request.from = from;
    request.aim = from + engine::Vec2{std::cos(r), std::sin(r)} * 10.f;
    request.self = &ready;
    const auto queried = forecastFlight(s.eng(), request);
    stopped += queried.has_value();
    for (const RestingBoxes* gathered : {&screen, &start}) {
      request.resting = gathered;
      const auto foreseen = forecastFlight(s.eng(), request);
      ASSERT_EQ(queried.has_value(), foreseen.has_value()) << degrees;
      if (!queried) continue;
      EXPECT_EQ(queried->stop, foreseen->stop) << degrees;
      EXPECT_EQ(queried->steps, foreseen->steps) << degrees;
      EXPECT_EQ(queried->cellsOn, foreseen->cellsOn) << degrees;
    }
  }
  EXPECT_GT(stopped, 30);
}
