#include "app/pellaro/Sim.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "field/LevelData.h"
#include "field/LevelRun.h"
#include "scenes/Game.h"
#include "scenes/GameScene.h"

namespace {

// A data folder of its own for a run that was not given one, so that a simulation never
// touches the player's progress.
class ScratchDir {
 public:
  ScratchDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("pellaro-sim-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

nlohmann::ordered_json point(engine::Vec2 p) { return nlohmann::ordered_json::array({p.x, p.y}); }

}  // namespace

CLI::App* addSimVerb(CLI::App& app, SimOptions& o) {
  auto* sim = app.add_subcommand("sim", "Play one level headless and print a JSON summary");
  sim->add_option("--level", o.level, "Level number (the file Levels/N)")->check(CLI::PositiveNumber)->capture_default_str();
  sim->add_option("--level-file", o.levelFile, "Play this level file instead of Levels/N");
  auto* shots = sim->add_option("--shots", o.shots, "World aim points \"x,y x,y ...\", released in order");
  auto* file = sim->add_option("--shots-file", o.shotsFile, "Aim points from a file (same form)");
  auto* bot = sim->add_flag("--bot", o.bot, "Let the built-in player choose the shots");
  shots->excludes(file)->excludes(bot);
  file->excludes(bot);
  sim->add_option("--max-frames", o.maxFrames, "Stop after N frames")->check(CLI::PositiveNumber)->capture_default_str();
  sim->add_flag("--trace", o.trace, "Print one line per shot before the summary");
  return sim;
}

int runSim(const CommonOptions& common, bool dataDirGiven, const SimOptions& o) {
  std::vector<engine::Vec2> shots;
  std::string shotText = o.shots;
  if (!o.shotsFile.empty()) {
    std::ifstream in(o.shotsFile);
    if (!in) {
      std::cerr << "cannot read the shots file " << o.shotsFile << "\n";
      return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    shotText = text.str();
  }
  std::string error;
  auto parsed = parseShots(shotText, error);
  if (!parsed) {
    std::cerr << "shots: " << error << "\n";
    return 2;
  }
  shots = std::move(*parsed);

  std::optional<ScratchDir> scratch;
  if (!dataDirGiven) scratch.emplace();
  engine::EngineConfig cfg;
  cfg.dataDir = dataDirGiven ? common.dataDir : scratch->path();
  cfg.seed = common.seed;
  cfg.headless = true;
  engine::Engine eng(cfg);
  installGame(eng);
  eng.prefs().setInt("VELKO_OpenLevel", o.level);
  if (!o.levelFile.empty()) LevelData::of(eng).levelFileOverride = std::filesystem::path(o.levelFile);

  const auto began = std::chrono::steady_clock::now();
  eng.loadScene("game");
  if (!gameSceneError(eng).empty()) {
    std::cerr << "error: " << gameSceneError(eng) << "\n";
    return 1;
  }
  LevelRunOptions run;
  run.shots = shots;
  run.bot = o.bot;
  run.maxFrames = o.maxFrames;
  LevelRunResult r = runLevel(eng, run);
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  if (!r.error.empty()) {
    std::cerr << "error: " << r.error << "\n";
    return 1;
  }

  if (o.trace)
    for (std::size_t i = 0; i < r.trace.size(); ++i) {
      const LevelRunShot& s = r.trace[i];
      nlohmann::ordered_json line;
      line["shot"] = i + 1;
      line["aim"] = point(s.aim);
      line["cell"] = s.row >= 0 ? nlohmann::ordered_json::array({s.row, s.col}) : nlohmann::ordered_json();
      if (s.expectedRow >= 0) line["expected"] = nlohmann::ordered_json::array({s.expectedRow, s.expectedCol});
      line["popped"] = s.popped;
      line["fallen"] = s.fallen;
      line["score"] = s.scoreAfter;
      std::cout << line.dump() << "\n";
    }
  nlohmann::ordered_json out;
  out["level"] = r.level;
  out["seed"] = common.seed;
  out["shots"] = r.shots;
  out["state"] = std::string(gameStateName(r.finalState));
  out["won"] = r.won;
  out["score"] = r.score;
  out["stars"] = r.stars;
  out["moves_left"] = static_cast<int>(r.movesLeft);
  out["targets_done"] = r.targetsDone;
  out["targets_total"] = r.targetsTotal;
  out["bubbles_left"] = r.bubblesLeft;
  out["popped"] = r.popped;
  out["fallen"] = r.fallen;
  out["sim_seconds"] = std::round(r.simSeconds * 1000) / 1000;
  out["wall_ms"] = std::round(wallMs * 10) / 10;
  out["frames"] = r.frames;
  if (r.stalled) out["stalled"] = true;
  std::cout << out.dump() << std::endl;
  return r.stalled ? 3 : 0;
}
