#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "field/LevelRun.h"
#include "flow/PacketLayer.h"
#include "scenes/GameScene.h"
#include "scenes/LevelSim.h"
#include "tests/support/TempDir.h"

// Games that share a process: each engine keeps its own game, so games played side by side,
// frame by frame or on threads, end exactly as each does alone.

namespace {

// Everything a run reports but its wall time, shot by shot.
std::string describe(const LevelRunResult& r) {
  std::ostringstream s;
  s << "level " << r.level << " shots " << r.shots << " state " << gameStateName(r.finalState) << " won " << r.won
    << " score " << r.score << " stars " << r.stars << " moves " << r.movesLeft << " targets " << r.targetsDone << "/"
    << r.targetsTotal << " left " << r.bubblesLeft << " popped " << r.popped << " fallen " << r.fallen << " time "
    << r.simSeconds << " frames " << r.frames << " stalled " << r.stalled << " error '" << r.error << "'\n";
  for (const LevelRunShot& t : r.trace)
    s << "  aim " << t.aim.x << "," << t.aim.y << " cell " << t.row << "," << t.col << " expected " << t.expectedRow
      << "," << t.expectedCol << " popped " << t.popped << " fallen " << t.fallen << " score " << t.scoreAfter << "\n";
  return s.str();
}

// A shipped level in the game scene of an engine of its own, ready for its first frame.
struct Game {
  TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  Game(int level, uint64_t seed) {
    engine::EngineConfig cfg;
    cfg.dataDir = dir.path();
    cfg.headless = true;
    cfg.seed = seed;
    eng = std::make_unique<engine::Engine>(cfg);
    registerGameScene(*eng);
    PacketLayerOptions::of(*eng).onField = false;  // the field alone, as the simulations play it
    eng->prefs().setInt("VELKO_OpenLevel", level);
    eng->loadScene("game");
  }
};

LevelRunOptions bot() {
  LevelRunOptions o;
  o.bot = true;
  return o;
}

std::string alone(int level, uint64_t seed) {
  Game g(level, seed);
  return describe(runLevel(*g.eng, bot()));
}

}  // namespace

TEST(SideBySide, TwoGamesInterleavedFrameByFrameEndAsEachAlone) {
  Game a(1, 3), b(2, 8);
  LevelRun runA(*a.eng, bot()), runB(*b.eng, bot());
  bool moreA = true, moreB = true;
  while (moreA || moreB) {
    if (moreA) moreA = runA.step();
    if (moreB) moreB = runB.step();
  }
  const std::string sideA = describe(runA.finish()), sideB = describe(runB.finish());
  EXPECT_NE(sideA, sideB);
  EXPECT_EQ(sideA, alone(1, 3));
  EXPECT_EQ(sideB, alone(2, 8));
}

TEST(SideBySide, SeedsOnThreadsEndAsEachAloneInSeedOrder) {
  LevelSim sim;
  sim.level = 1;
  sim.run.bot = true;
  const auto outcomes = simulateSeeds(sim, 5, 8, 3);
  ASSERT_EQ(outcomes.size(), 4u);
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    const uint64_t seed = 5 + i;
    EXPECT_EQ(outcomes[i].seed, seed);
    EXPECT_TRUE(outcomes[i].error.empty()) << outcomes[i].error;
    EXPECT_EQ(describe(outcomes[i].result), describe(simulateLevel(sim, seed).result)) << "seed " << seed;
  }
}
