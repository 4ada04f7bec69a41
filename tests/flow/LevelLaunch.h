#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "art/Install.h"
#include "core/GameStatus.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "economy/ktGameData.h"
#include "field/LevelData.h"
#include "flow/InitScript.h"
#include "flow/SoundBase.h"
#include "scenes/GameScene.h"

// One launch of the game straight into the level scene, headless, on a data folder that
// outlives it (so the next launch finds the store), with the clock fixed at `now` and
// stepped by the tests. The app leaves (a pause) when the launch ends.
class LevelLaunch {
 public:
  struct Options {
    std::string now = "2025-03-01 12:00:00";
    bool sound = false;  // the sound player and the clip set
    std::function<void(engine::Prefs&)> store;  // writes into the store before the scene starts
    std::optional<std::filesystem::path> levelFile;  // plays this file instead of the open level's
  };

  LevelLaunch(const std::filesystem::path& dataDir, Options options) {
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    cfg.headless = true;
    engine = std::make_unique<engine::Engine>(cfg);
    engine->clock().setFixed(std::chrono::system_clock::time_point(*engine::Clock::parseDateTime(options.now)));
    if (options.store) options.store(engine->prefs());
    ktGameData::of(*engine).loading_UserData();  // as the loading scene does
    if (options.levelFile) LevelData::of(*engine).levelFileOverride = *options.levelFile;
    if (options.sound) {
      art::install(*engine);
      installSoundPlayer(*engine);
    }
    registerGameScene(*engine);
    engine->loadScene("game");
    engine->stepHeadless();
  }
  explicit LevelLaunch(const std::filesystem::path& dataDir) : LevelLaunch(dataDir, Options{}) {}
  ~LevelLaunch() {
    engine->appEvents().send(engine::AppEvent::Pause);
    engine->appEvents().deliver();
  }
  LevelLaunch(const LevelLaunch&) = delete;
  LevelLaunch& operator=(const LevelLaunch&) = delete;

  engine::Engine& eng() { return *engine; }
  InitScript::Shared& progress() { return InitScript::of(*engine); }
  engine::Prefs& prefs() { return engine->prefs(); }
  GameState state() { return gameStatus(*engine); }

  // Game frames of one second each way on the clock: frames and clock move together.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine->clock().advance(std::chrono::microseconds(int64_t(engine->config().headlessFrameTime * 1e6)));
      engine->stepHeadless();
    }
  }
  void away(std::chrono::seconds s) { engine->clock().advance(s); }
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames && !done(); ++i) run(1);
    return done();
  }

  std::unique_ptr<engine::Engine> engine;
};
