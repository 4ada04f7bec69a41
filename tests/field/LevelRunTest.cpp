/*
 * Plays one level twice in the same process with a different level in between, and requires both
 * plays to agree in shots, score, final state, bubbles cleared and frame count.
 */
#include "field/LevelRun.h"

#include <gtest/gtest.h>

#include "tests/support/FieldLaunch.h"

namespace {

LevelRunResult play(const std::string& level, uint64_t seed) {
  FieldLaunch s(level, seed);
  LevelRunOptions o;
  o.bot = true;
  return runLevel(s.eng(), o);
}

std::string fixture(const char* name) {
  std::ifstream in(std::string(PELLARO_TEST_DATA) + "/levels/" + name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The game scene is loaded again for every level: nothing of one level may leak into the next.
TEST(LevelRun, ALevelPlaysTheSameAfterAnotherLevelInTheSameProcess) {
  const std::string level = fixture("small_win.txt");
  const LevelRunResult first = play(level, 5);
  // Layout, star scores and seed are set apart from the fixture play, so anything this level left
  // behind could show up in the third play.
  play("MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 10/20/30\n1 2 3 1 2 3 9 10 11\n3 2 1 3 2 1 3 2 1\n", 2);
  const LevelRunResult again = play(level, 5);
  EXPECT_EQ(first.shots, again.shots);
  EXPECT_EQ(first.score, again.score);
  EXPECT_EQ(first.finalState, again.finalState);
  EXPECT_EQ(first.popped, again.popped);
  EXPECT_EQ(first.fallen, again.fallen);
  EXPECT_EQ(first.frames, again.frames);
  EXPECT_TRUE(first.error.empty());
  EXPECT_FALSE(first.stalled);
}
