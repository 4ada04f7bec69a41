#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Prefs.h"
#include "field/FieldHooks.h"
#include "tests/support/GameLaunch.h"
#include "ui/ScreenHooks.h"
#include "work/WorkCanvas.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkStore.h"

// A launch with the work canvas of the level scene alone in its scene: the stores and tables
// loaded, the bridge on a scripted host that answers videos as told. The app leaves (a pause)
// when the launch ends.
class WorkLaunch : public GameLaunch {
 public:
  static constexpr const char* Windows = "CanvasWorking/WorkWindows/";

  struct Options {
    std::string now = "2025-03-01 12:00:00";
    std::function<void(engine::Prefs&)> store = nullptr;  // writes into the store before it is loaded
    std::function<void(engine::Engine&)> beforeScene = nullptr;  // after the stores are loaded
    bool videosPay = true;
  };

  WorkLaunch(const std::filesystem::path& dataDir, Options options) : GameLaunch(dataDir, options.now, Windows, true) {
    if (options.store) options.store(engine->prefs());
    loadStores();
    scriptedHost();
    host->answerWith("showVideoAd", options.videosPay ? "videoCallBack" : "videoFailCallBack", "0");
    FieldHooks::of(*engine).playSound = [this](const std::string& clip) { sounds.push_back(clip); };
    ScreenHooks::of(*engine).playSound = [e = engine.get()](const std::string& clip) { FieldHooks::of(*e).sound(clip); };
    if (options.beforeScene) options.beforeScene(*engine);
    start([](engine::Scene& s) { buildWorkCanvas(s); });
  }
  explicit WorkLaunch(const std::filesystem::path& dataDir) : WorkLaunch(dataDir, Options{}) {}

  WorkStore& work() { return WorkStore::of(*engine); }
  WorkCanvasManager& mgr() { return *WorkCanvasManager::of(*engine).current; }

  std::vector<std::string> sounds;
};
