#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "art/Install.h"
#include "engine/Engine.h"
#include "engine/PhysicsThreads.h"
#include "engine/Prefs.h"
#include "field/LevelData.h"
#include "field/LevelRun.h"
#include "scenes/GameScene.h"
#include "scenes/LevelSim.h"
#include "tests/support/TempDir.h"

#include <thread>

// Whole levels played by the bot headless, and single frames of a full field.

namespace {

using Clock = std::chrono::steady_clock;

struct Game {
  TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  Game(int level, uint64_t seed, const std::string& levelText = {}) {
    engine::EngineConfig cfg;
    cfg.dataDir = dir.path();
    cfg.headless = true;
    cfg.seed = seed;
    eng = std::make_unique<engine::Engine>(cfg);
    if (!levelText.empty()) {
      std::ofstream(dir.path() / "level.txt") << levelText;
      LevelData::of(*eng).levelFileOverride = dir.path() / "level.txt";
    }
    art::install(*eng);  // the pictures the field and its praise show, as a running game has them
    registerGameScene(*eng);
    eng->prefs().setInt("VELKO_OpenLevel", level);
    eng->loadScene("game");
  }
};

// Seventy full rows of four colours, with cubs in the top row: the largest field a level holds.
std::string fullField() {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 4\nSTARS 100/200/300\n";
  for (int r = 0; r < 70; ++r) {
    for (int c = 0; c < 11; ++c) {
      int v = 1 + (r * 7 + c * 3 + (c * r) % 5) % 4;
      if (r == 0 && c % 3 == 1) v += 8;
      t += std::to_string(v) + (c < 10 ? " " : "\n");
    }
  }
  return t;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

constexpr int kLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 101};

// Levels 1 to 12 and the endless level, three seeds each, as the sim command plays them (an
// engine and a throwaway store each, the field's own plays): simulated seconds per wall second.
void BM_PlayAllLevels(benchmark::State& state) {
  double simSeconds = 0, wallSeconds = 0;
  int won = 0, played = 0;
  for (auto _ : state) {
    for (int level : kLevels)
      for (uint64_t seed = 1; seed <= 3; ++seed) {
        LevelSim sim;
        sim.level = level;
        sim.run.bot = true;
        const auto t0 = Clock::now();
        const LevelSimOutcome out = simulateLevel(sim, seed);
        wallSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        simSeconds += out.result.simSeconds;
        won += out.result.won;
        ++played;
        if (!out.error.empty() || out.result.stalled)
          state.SkipWithError(("level " + std::to_string(level) + " did not play to its end").c_str());
      }
  }
  state.counters["sim_s_per_wall_s"] = simSeconds / wallSeconds;
  state.counters["levels"] = played;
  state.counters["won"] = won;
}
BENCHMARK(BM_PlayAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same set of games as the sim command plays them (an engine and a scratch store each), on
// one thread; simulated seconds. Returns the wall seconds it took.
double playSet(double& simSeconds) {
  const auto t0 = Clock::now();
  for (int level : kLevels)
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      LevelSim sim;
      sim.level = level;
      sim.run.bot = true;
      simSeconds += simulateLevel(sim, seed).result.simSeconds;
    }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// range(0) jobs, each playing the whole set on a thread of its own, against one job played just
// before: the throughput of the jobs as a multiple of one job's (the goal is 0.8 per job).
void BM_ParallelSets(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  double ratio = 0, oneThreadRate = 0;
  for (auto _ : state) {
    double simOne = 0;
    const double one = playSet(simOne);
    std::vector<double> sims(static_cast<std::size_t>(jobs), 0.0);
    engine::preparePhysicsForThreads();
    const auto t0 = Clock::now();
    std::vector<std::thread> pool;
    for (int j = 0; j < jobs; ++j) pool.emplace_back([&sims, j] { playSet(sims[static_cast<std::size_t>(j)]); });
    for (auto& t : pool) t.join();
    const double many = std::chrono::duration<double>(Clock::now() - t0).count();
    ratio = jobs * one / many;
    oneThreadRate = simOne / one;
  }
  state.counters["jobs"] = jobs;
  state.counters["throughput_x_one_job"] = ratio;
  state.counters["per_job"] = ratio / jobs;
  state.counters["one_job_sim_s_per_wall_s"] = oneThreadRate;
  state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_ParallelSets)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

// The frames of the bot playing the seventy-row field, shots, pops, falls and scrolls included:
// median and 99th percentile of one engine frame.
void BM_FullFieldFramesInPlay(benchmark::State& state) {
  std::vector<double> frameMs;
  for (auto _ : state) {
    Game g(1, 1, fullField());
    LevelRunOptions o;
    o.bot = true;
    o.maxFrames = 60 * 60;
    Clock::time_point t0;
    o.beforeFrame = [&](int64_t) { t0 = Clock::now(); };
    o.afterFrame = [&](int64_t) { frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count()); };
    runLevel(*g.eng, o);
  }
  state.counters["frames"] = static_cast<double>(frameMs.size());
  state.counters["median_ms"] = percentile(frameMs, 0.5);
  state.counters["p99_ms"] = percentile(frameMs, 0.99);
}
BENCHMARK(BM_FullFieldFramesInPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

// One frame of the seventy-row field while the player aims: the aim line is traced every frame.
void BM_FullFieldFrameAiming(benchmark::State& state) {
  Game g(1, 1, fullField());
  g.eng->runFrames(120);  // built, scrolled into view, playing
  g.eng->input().push({engine::PointerEvent::Type::Press, g.eng->camera().worldToScreen({1.f, 1.f})});
  std::vector<double> frameMs;
  float x = -3;
  for (auto _ : state) {
    x = x > 3 ? -3 : x + 0.05f;  // the finger keeps moving, so the dots are laid out again
    g.eng->input().push({engine::PointerEvent::Type::Move, g.eng->camera().worldToScreen({x, 1.f})});
    const auto t0 = Clock::now();
    g.eng->stepHeadless();
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  state.counters["median_ms"] = percentile(frameMs, 0.5);
  state.counters["p99_ms"] = percentile(frameMs, 0.99);
}
BENCHMARK(BM_FullFieldFrameAiming)->Unit(benchmark::kMicrosecond);

}  // namespace
