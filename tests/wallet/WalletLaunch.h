#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/AsMgr.h"
#include "core/FeatureWindows.h"
#include "core/ktGameCommonData.h"
#include "economy/CashOutOrder.h"
#include "economy/ktGameData.h"
#include "economy/ktGameWalletData.h"
#include "economy/wallet/WalletCashOut.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiReach.h"
#include "field/FieldHooks.h"
#include "flow/RecordStores.h"
#include "host/ScriptedHost.h"
#include "scenes/wallet/WalletCanvas.h"
#include "scenes/work/WorkCanvas.h"
#include "work/Kt_WorkJsonData.h"

// One launch of the game on a data folder that outlives it, with the work and wallet canvases
// of the level scene alone in their scene, talking to a real server: the stores and tables
// loaded, the bridge on a scripted host whose login gives the account "o1".
class WalletLaunch {
 public:
  static constexpr const char* Windows = "CanvasWallet/WalletWindows/";

  struct Options {
    std::string variant = "WalletWindowMenu2";
    std::string netUrl;      // the server's base URL
    std::string signingKey;
    std::function<void(engine::Engine&)> beforeScene = nullptr;  // after the stores are loaded
  };

  WalletLaunch(const std::filesystem::path& dataDir, Options options) {
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    cfg.headless = true;
    engine = std::make_unique<engine::Engine>(cfg);
    engine->clock().setFixed(std::chrono::system_clock::time_point(*engine::Clock::parseDateTime("2025-03-01 12:00:00")));
    Kt_WorkJsonData::of(*engine).loading_jsonData(engine->resources());
    loadRecordStores(*engine);
    ktGameCommonData& common = ktGameCommonData::of(*engine);
    common.walletVariant = options.variant;
    common.NET_URL = options.netUrl;
    common.signingKey = options.signingKey;
    host = std::make_shared<ScriptedHost>(*engine);
    host->answerWith("wxLogin", "LoginCallBack", R"({"code":0,"data":{"user_info":{"openid":"o1","nickname":"Ana"}}})");
    AsMgr::create(*engine, host).screens.ShowCommonNews = [this](const std::string& t) { tips.push_back(t); };
    FieldHooks::of(*engine).playSound = [](const std::string&) {};
    if (options.beforeScene) options.beforeScene(*engine);
    engine->registerScene("game", [](engine::Scene& s) {
      buildWorkCanvas(s, nullptr);
      buildWalletCanvas(s);
    });
    engine->loadScene("game");
    run(1);
  }
  WalletLaunch(const WalletLaunch&) = delete;
  WalletLaunch& operator=(const WalletLaunch&) = delete;

  engine::Engine& eng() { return *engine; }
  ktGameData& data() { return ktGameData::of(*engine); }
  const std::vector<walletData>& history() { return ktGameWalletData::of(*engine).myWalleData(); }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine->clock().advance(std::chrono::microseconds(16667));
      engine->stepHeadless();
    }
  }
  // Frames until no cash-out is in flight; false when the answer never came.
  bool untilAnswered() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (WalletCashOut::of(*engine).busy()) {
      if (std::chrono::steady_clock::now() > until) return false;
      run(1);
      std::this_thread::yield();
    }
    run(1);
    return true;
  }

  void openWallet() {
    ASSERT_TRUE(FeatureWindows::open(FeatureWindows::of(*engine).wallet));
    run(1);
  }
  // A finger's tap at the centre of the object at `path` under the wallet windows, as the
  // player would: it must be shown and not covered.
  void tap(const std::string& path) {
    const engine::GameObject* o = object(path);
    ASSERT_NE(o, nullptr) << path;
    const engine::UiReach reach = engine::uiReach(*engine, *o);
    ASSERT_TRUE(reach.reached()) << path << ": " << reach.describe();
    engine->input().push({engine::PointerEvent::Type::Press, reach.point});
    run(1);
    engine->input().push({engine::PointerEvent::Type::Release, reach.point});
    run(2);
  }
  bool shown(const std::string& path) {
    const engine::GameObject* o = object(path);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& path) {
    const engine::GameObject* o = object(path);
    const engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  const engine::GameObject* object(const std::string& path) {
    return engine->activeScene().findIncludingInactive(Windows + path);
  }

  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<ScriptedHost> host;
  std::vector<std::string> tips;
};
