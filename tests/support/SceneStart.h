#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/PopupLaunch.h"

// One start of the level scene on a data folder that outlives it, as the loading scene leaves
// it: tables and stores loaded, the bridge on a scripted host. A later start on the same folder
// is the player's next launch.
struct SceneStart {
  static constexpr int kSecond = 60;  // frames

  explicit SceneStart(const std::filesystem::path& dataDir, std::optional<std::string> walletVariant = {}) {
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    cfg.headless = true;
    engine = std::make_unique<engine::Engine>(cfg);
    if (walletVariant) GameSettings::of(*engine).walletVariant = *walletVariant;
    WorkTables::of(*engine).loading_jsonData(engine->resources());
    Texts::of(*engine).loading_jsonData(engine->resources());
    loadRecordStores(*engine);
    host = std::make_shared<ScriptedHost>(*engine);
    HostBridge::create(*engine, host);
    registerGameScene(*engine);
    engine->loadScene("game");
    engine->runFrames(kSecond / 2);
  }
  MenuManager& menus() { return *MenuManager::of(*engine).current; }
  bool packetOpen() { return PopupLaunch::open(menus().NewcomerPacketWindow); }

  std::shared_ptr<ScriptedHost> host;  // outlives the engine that calls it
  std::unique_ptr<engine::Engine> engine;
};
