#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridge/AsMgr.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiReach.h"
#include "field/FieldHooks.h"
#include "flow/RecordStores.h"
#include "host/ScriptedHost.h"
#include "scenes/work/WorkCanvas.h"
#include "tests/support/HostEvents.h"
#include "work/KtGameWorkData.h"
#include "work/Kt_WorkJsonData.h"
#include "work/screens/CanvasWorkingMgr.h"

// One launch of the game on a data folder that outlives it, with the work canvas of the level
// scene alone in its scene: the stores and tables loaded, the bridge on a scripted host that
// answers videos as told, the clock fixed at `now` and moved on with every frame. The app
// leaves (a pause) when the launch ends, so the next launch on the folder is the next start.
class WorkLaunch {
 public:
  static constexpr const char* Windows = "CanvasWorking/WorkWindows/";

  struct Options {
    std::string now = "2025-03-01 12:00:00";
    std::function<void(engine::Prefs&)> store = nullptr;  // writes into the store before it is loaded
    std::function<void(engine::Engine&)> beforeScene = nullptr;  // after the stores are loaded
    bool videosPay = true;
  };

  WorkLaunch(const std::filesystem::path& dataDir, Options options) {
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    cfg.headless = true;
    engine = std::make_unique<engine::Engine>(cfg);
    engine->clock().setFixed(std::chrono::system_clock::time_point(*engine::Clock::parseDateTime(options.now)));
    if (options.store) options.store(engine->prefs());
    Kt_WorkJsonData::of(*engine).loading_jsonData(engine->resources());
    loadRecordStores(*engine);
    host = std::make_shared<ScriptedHost>(*engine);
    host->answerWith("showVideoAd", options.videosPay ? "videoCallBack" : "videoFailCallBack", "0");
    AsMgr::create(*engine, host).screens.ShowCommonNews = [this](const std::string& t) { tips.push_back(t); };
    FieldHooks::of(*engine).playSound = [this](const std::string& clip) { sounds.push_back(clip); };
    if (options.beforeScene) options.beforeScene(*engine);
    engine->registerScene("game", [](engine::Scene& s) { buildWorkCanvas(s, nullptr); });
    engine->loadScene("game");
    run(1);
  }
  explicit WorkLaunch(const std::filesystem::path& dataDir) : WorkLaunch(dataDir, Options{}) {}
  ~WorkLaunch() {
    engine->appEvents().send(engine::AppEvent::Pause);
    engine->appEvents().deliver();
  }
  WorkLaunch(const WorkLaunch&) = delete;
  WorkLaunch& operator=(const WorkLaunch&) = delete;

  engine::Engine& eng() { return *engine; }
  KtGameWorkData& work() { return KtGameWorkData::of(*engine); }
  CanvasWorkingMgr& mgr() { return *CanvasWorkingMgr::of(*engine)._ins; }

  // Frames of 1/60 s; the clock moves with them.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine->clock().advance(std::chrono::microseconds(int64_t(engine->config().headlessFrameTime * 1e6)));
      engine->stepHeadless();
    }
  }
  void seconds(double s) { run(static_cast<int>(s * 60 + 0.5)); }

  // A finger's tap at the centre of the object at `path` under the work windows (or anywhere
  // with a leading '/'), as the player would: it must be shown and not covered. The frame after
  // the release runs too, which brings the host's answer to a request the tap made.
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
    const std::string full = path.starts_with('/') ? path.substr(1) : Windows + path;
    return engine->activeScene().findIncludingInactive(full);
  }

  // Analytics events the host received, as (id, value).
  std::vector<std::pair<std::string, std::string>> events() const { return analyticsEvents(*host); }
  bool sent(const std::string& id, const std::string& value = "1") const {
    for (const auto& e : events())
      if (e.first == id && e.second == value) return true;
    return false;
  }

  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<ScriptedHost> host;
  std::vector<std::string> tips;
  std::vector<std::string> sounds;
};
