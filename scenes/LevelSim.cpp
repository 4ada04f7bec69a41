/*
 * Plays levels without a display, each play in its own engine with its own scratch folder, so that
 * many can run at once. A shared queue hands numbered plays to worker threads, and a guard turns
 * an exception into that play's error. Outcomes may finish in any order; the seed and pack
 * functions store them by index and report them in order, under the queue's lock.
 */
#include "scenes/LevelSim.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/PhysicsThreads.h"
#include "engine/Prefs.h"
#include "engine/ScratchDir.h"
#include "field/LevelData.h"
#include "flow/PacketLayer.h"
#include "scenes/Game.h"
#include "scenes/GameScene.h"

namespace {

// Every entry of the store in `dataDir` into `into`, in one write; the source is only read.
void copyStore(const std::filesystem::path& dataDir, engine::Prefs& into) {
  const engine::Prefs from(dataDir / engine::Prefs::defaultFileName(), engine::Prefs::Mode::ReadOnly);
  into.transaction([&] {
    for (const auto& e : from.all()) {
      if (const int* i = std::get_if<int>(&e.value)) into.setInt(e.key, *i);
      else if (const float* f = std::get_if<float>(&e.value)) into.setFloat(e.key, *f);
      else into.setString(e.key, std::get<std::string>(e.value));
    }
  });
}

}  // namespace

LevelSimOutcome simulateLevel(const LevelSim& sim, uint64_t seed) {
  using Clock = std::chrono::steady_clock;
  LevelSimOutcome out;
  out.seed = seed;
  // Declared before the engine, so it is destroyed after it and the folder lasts as long as the
  // engine does.
  engine::ScratchDir scratch("pellaro-sim-");
  engine::EngineConfig cfg;
  cfg.dataDir = scratch.path();
  cfg.seed = seed;
  cfg.headless = true;
  cfg.throwawayStore = true;  // removed with the scratch folder
  engine::Engine eng(cfg);
  if (sim.startStore) copyStore(*sim.startStore, eng.prefs());
  installGame(eng);
  // Written after the start store is copied, so sim.level wins over an open level stored there.
  eng.prefs().setInt(names::prefs::kOpenLevel, sim.level);
  if (sim.levelFile) LevelData::of(eng).levelFileOverride = *sim.levelFile;

  // This and the level file override are set before loadScene, because loading runs the scene's
  // builders.
  PacketLayerOptions::of(eng).onField = false;  // the field's own plays, as the levels are tuned on
  const auto began = Clock::now();
  eng.loadScene("game");
  if (!gameSceneError(eng).empty()) {
    out.error = gameSceneError(eng);
    return out;
  }
  out.result = runLevel(eng, sim.run);
  // The end check is skipped when the run itself failed. If it passes, the run's error is empty
  // too, so the later assignment to out.error loses nothing. Its time counts towards wallMs.
  if (sim.atEnd && out.result.error.empty()) {
    out.error = sim.atEnd(eng);
    if (!out.error.empty()) return out;
  }
  out.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
  out.error = out.result.error;
  return out;
}

namespace {

// One play; an exception becomes the play's error.
LevelSimOutcome guardedPlay(const LevelSim& sim, uint64_t seed) {
  // An exception that escaped a worker thread would end the whole process; here it costs one play.
  try {
    return simulateLevel(sim, seed);
  } catch (const std::exception& e) {
    spdlog::error("seed {}: {}", seed, e.what());
    LevelSimOutcome out;
    out.seed = seed;
    out.error = e.what();
    return out;
  }
}

// Plays items 0..count-1 on up to `jobs` threads from one queue; `done` sees each outcome under
// one lock, in the order the plays end.
void playQueue(uint64_t count, int jobs, const std::function<LevelSimOutcome(uint64_t)>& play,
               const std::function<void(uint64_t, LevelSimOutcome&&)>& done) {
  // Never more threads than plays: 8 jobs for 3 plays give 3 threads, and 0 jobs count as 1.
  const uint64_t threads = std::min<uint64_t>(static_cast<uint64_t>(std::max(1, jobs)), count);
  if (threads > 1) engine::preparePhysicsForThreads();
  std::atomic<uint64_t> next{0};
  std::mutex handOut;
  auto worker = [&] {
    // The atomic increment gives each index to exactly one thread. The play runs outside the lock,
    // so a slow callback holds up only the threads that have an outcome to hand over.
    for (uint64_t i = next++; i < count; i = next++) {
      LevelSimOutcome out = play(i);
      std::lock_guard lock(handOut);
      done(i, std::move(out));
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread is a worker too.
  for (uint64_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

}  // namespace

std::vector<LevelSimOutcome> simulateSeeds(const LevelSim& sim, uint64_t first, uint64_t last, int jobs,
                                           const std::function<void(const LevelSimOutcome&)>& inOrder) {
  if (last < first) return {};
  const uint64_t count = last - first + 1;
  std::vector<LevelSimOutcome> outcomes(count);
  std::vector<char> done(count, 0);
  uint64_t shown = 0;
  playQueue(
      count, jobs, [&](uint64_t i) { return guardedPlay(sim, first + i); },
      [&](uint64_t i, LevelSimOutcome&& out) {
        outcomes[i] = std::move(out);
        done[i] = 1;
        // Reports only the unbroken run of finished seeds from the start. If plays end in the
        // order 2, 0, 1, the first end reports nothing, the second reports 0 and the third reports
        // 1 and 2.
        for (; shown < count && done[shown]; ++shown)
          if (inOrder) inOrder(outcomes[shown]);
      });
  return outcomes;
}

void simulatePack(const std::vector<LevelSim>& levels, uint64_t first, uint64_t last, int jobs,
                  const std::function<void(std::size_t level, const std::vector<LevelSimOutcome>&)>& levelDone,
                  const std::function<void(uint64_t runsDone)>& runDone) {
  if (last < first || levels.empty()) return;
  const uint64_t seeds = last - first + 1;
  std::vector<std::vector<LevelSimOutcome>> outcomes(levels.size(), std::vector<LevelSimOutcome>(seeds));
  std::vector<uint64_t> seedsDone(levels.size(), 0);
  std::size_t shown = 0;
  uint64_t runs = 0;
  // One index covers both level and seed: with 10 seeds, item 23 is level index 2 with seed first
  // + 3.
  playQueue(
      seeds * levels.size(), jobs,
      [&](uint64_t i) { return guardedPlay(levels[static_cast<std::size_t>(i / seeds)], first + i % seeds); },
      [&](uint64_t i, LevelSimOutcome&& out) {
        const auto level = static_cast<std::size_t>(i / seeds);
        outcomes[level][i % seeds] = std::move(out);
        ++seedsDone[level];
        ++runs;
        // A level that finishes early waits, with its outcomes kept, until the levels before it
        // are done.
        for (; shown < levels.size() && seedsDone[shown] == seeds; ++shown) {
          if (levelDone) levelDone(shown, outcomes[shown]);
          outcomes[shown] = {};  // seen: its runs are not needed any more
        }
        if (runDone) runDone(runs);
      });
}

std::optional<int> levelNumberOf(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  int n = 0;
  auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
  // The whole stem must be a number from 1 up: "12.json" gives 12, while "12a", "level12", "0" and
  // a number too large for int give nullopt.
  if (stem.empty() || ec != std::errc{} || end != stem.data() + stem.size() || n < 1) return std::nullopt;
  return n;
}
