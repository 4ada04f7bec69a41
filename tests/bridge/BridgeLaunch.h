#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridge/AdStrategy.h"
#include "bridge/HostBridge.h"
#include "core/GameSettings.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "host/ScriptedHost.h"
#include "scenes/RecordStores.h"
#include "tests/support/HostEvents.h"
#include "tests/support/TempDir.h"
#include "work/WorkTables.h"

// A headless game with its stores and text tables loaded, the bridge on a scripted host, and
// the tips the bridge shows collected.
class BridgeLaunch : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  void TearDown() override { stop(); }

  // A new process on the same data folder.
  void restart() {
    stop();
    start();
  }

  void start() {
    engine::EngineConfig cfg;
    cfg.dataDir = dir.path();
    cfg.headless = true;
    engine = std::make_unique<engine::Engine>(cfg);
    WorkTables::of(*engine).loading_jsonData(engine->resources());
    Texts::of(*engine).loading_jsonData(engine->resources());
    loadRecordStores(*engine);
    host = std::make_shared<ScriptedHost>(*engine);
    bridge = &HostBridge::create(*engine, host);
    bridge->screens.ShowCommonNews = [this](const std::string& text) { tips.push_back(text); };
    bridge->screens.showAuthorizationWindow = [this] { ++authorizationWindows; };
    bridge->screens.SetUserInfo = [this] { ++userBarRedraws; };
  }
  void stop() {
    host.reset();
    engine.reset();
    bridge = nullptr;
  }

  // Frames of 1/60 s; answers sent by the host arrive at the start of the next one.
  void frames(int n = 1) { engine->runFrames(n); }
  void answer(const std::string& callback, const std::string& payload) {
    host->reply(callback, payload);
    frames();
  }

  std::string news(int n) { return Texts::of(*engine).GetNewsText(n); }
  // Analytics events the host received, as (id, value) pairs.
  std::vector<std::pair<std::string, std::string>> events() const { return analyticsEvents(*host); }
  bool sent(const std::string& evenid) const {
    for (auto& [id, value] : events())
      if (id == evenid) return true;
    return false;
  }
  int videosToday() { return data().record().videosToday; }
  Player& data() { return Player::of(*engine); }
  GameSettings& common() { return GameSettings::of(*engine); }
  AdStrategy& ads() { return AdStrategy::of(*engine); }
  void useStrategy(std::vector<int> slots) {
    nlohmann::json list = nlohmann::json::array();
    for (int s : slots) list.push_back(s);
    ads().applyGameSetting({{"video_switch", list}});
  }

  TempDir dir;
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<ScriptedHost> host;
  HostBridge* bridge = nullptr;
  std::vector<std::string> tips;
  int authorizationWindows = 0;
  int userBarRedraws = 0;
};
