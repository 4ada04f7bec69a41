#include "field/ShotBot.h"

#include <gtest/gtest.h>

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
