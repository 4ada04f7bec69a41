#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bridge/HostBridge.h"
#include "core/Texts.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiReach.h"
#include "host/ScriptedHost.h"
#include "scenes/RecordStores.h"
#include "tests/support/HostEvents.h"
#include "work/WorkTables.h"

// One headless launch of the game on a data folder that outlives it (so the next launch on the
// folder is the next start), with the clock fixed at a local date-time and moved on with every
// frame. The launches of the screen tests build on it: each loads what its screens need, then
// starts its scene.
class GameLaunch {
 public:
  GameLaunch(const GameLaunch&) = delete;
  GameLaunch& operator=(const GameLaunch&) = delete;
  ~GameLaunch() {
    if (!pauseOnEnd_) return;
    engine->appEvents().send(engine::AppEvent::Pause);
    engine->appEvents().deliver();
  }

  engine::Engine& eng() { return *engine; }

  // Frames of the headless frame time; the clock moves with them.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine->clock().advance(std::chrono::microseconds(int64_t(engine->config().headlessFrameTime * 1e6)));
      engine->stepHeadless();
    }
  }
  void seconds(double s) { run(static_cast<int>(s * 60 + 0.5)); }
  // Frames until `done`, giving a server's and the fetcher's threads time between frames;
  // false when `limit` of real time passes first.
  bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      run(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // A finger's tap at the centre of the object at `path`, as the player would: it must be
  // shown and not covered. The frame after the release runs too, which brings the host's
  // answer to a request the tap made.
  void tap(const std::string& path) {
    const engine::GameObject* o = object(path);
    ASSERT_NE(o, nullptr) << path;
    const engine::UiReach reach = engine::uiReach(*engine, *o);
    ASSERT_TRUE(reach.reached()) << path << ": " << reach.describe();
    tapAt(reach.point);
  }
  void tapAt(engine::Vec2 screen) {
    engine->input().push({engine::PointerEvent::Type::Press, screen});
    run(1);
    engine->input().push({engine::PointerEvent::Type::Release, screen});
    run(2);
  }
  // Paths are under the launch's windows, or from the scene's root with a leading '/'.
  const engine::GameObject* object(const std::string& path) {
    const std::string full = path.starts_with('/') ? path.substr(1) : windows_ + path;
    return engine->activeScene().findIncludingInactive(full);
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
  std::string sprite(const std::string& path) {
    const engine::GameObject* o = object(path);
    const engine::Image* i = o ? o->getComponent<engine::Image>() : nullptr;
    return i ? i->sprite : "<no image at " + path + ">";
  }

  // Analytics events the scripted host received, as (id, value).
  std::vector<std::pair<std::string, std::string>> events() const { return analyticsEvents(*host); }
  bool sent(const std::string& id, const std::string& value = "1") const {
    for (const auto& e : events())
      if (e.first == id && e.second == value) return true;
    return false;
  }

  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<ScriptedHost> host;  // empty when the launch runs another host
  std::vector<std::string> tips;       // the floating tips shown, in order

 protected:
  GameLaunch(const std::filesystem::path& dataDir, const std::string& now, std::string windows, bool pauseOnEnd)
      : windows_(std::move(windows)), pauseOnEnd_(pauseOnEnd) {
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    cfg.headless = true;
    engine = std::make_unique<engine::Engine>(cfg);
    engine->clock().setFixed(std::chrono::system_clock::time_point(*engine::Clock::parseDateTime(now)));
  }

  // The work tables and the record stores, as the loading scene loads them.
  void loadStores() {
    WorkTables::of(*engine).loading_jsonData(engine->resources());
    Texts::of(*engine).loading_jsonData(engine->resources());
    loadRecordStores(*engine);
  }
  // The bridge on a scripted host; its tips are kept in `tips`.
  HostBridge& scriptedHost() {
    host = std::make_shared<ScriptedHost>(*engine);
    HostBridge& bridge = HostBridge::create(*engine, host);
    bridge.screens.ShowCommonNews = [this](const std::string& t) { tips.push_back(t); };
    return bridge;
  }
  void start(std::function<void(engine::Scene&)> build) {
    engine->registerScene("game", std::move(build));
    engine->loadScene("game");
    run(1);
  }

 private:
  std::string windows_;
  bool pauseOnEnd_;
};
