#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "art/Install.h"
#include "core/GameStatus.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "field/LevelData.h"
#include "flow/PlayerProgress.h"
#include "flow/SoundPlayer.h"
#include "scenes/GameScene.h"
#include "tests/support/GameLaunch.h"

// A launch straight into the level scene, the whole of it. The app leaves (a pause) when the
// launch ends.
class LevelLaunch : public GameLaunch {
 public:
  struct Options {
    std::string now = "2025-03-01 12:00:00";
    bool sound = false;  // the sound player and the clip set
    std::function<void(engine::Prefs&)> store;  // writes into the store before the scene starts
    std::optional<std::filesystem::path> levelFile;  // plays this file instead of the open level's
  };

  LevelLaunch(const std::filesystem::path& dataDir, Options options) : GameLaunch(dataDir, options.now, "", true) {
    if (options.store) options.store(engine->prefs());
    Player::of(*engine).load();  // as the loading scene does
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
  PlayerProgress::Shared& progress() { return PlayerProgress::of(*engine); }
  engine::Prefs& prefs() { return engine->prefs(); }
  GameState state() { return gameStatus(*engine); }

  void away(std::chrono::seconds s) { engine->clock().advance(s); }
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames && !done(); ++i) run(1);
    return done();
  }
};
