#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "bridge/AsMgr.h"
#include "core/ktGameCommonData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiReach.h"
#include "field/FieldHooks.h"
#include "flow/RecordStores.h"
#include "host/InstallHost.h"
#include "host/ScriptedHost.h"
#include "scenes/PacketLayer.h"
#include "scenes/social/SocialLayouts.h"
#include "scenes/work/WorkCanvas.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/HostEvents.h"
#include "work/Kt_WorkJsonData.h"

// One launch of the game on a data folder that outlives it, with the level scene's wallet
// button, top bar, share canvas and guidance mask in its scene, talking to a real stand-in server: the
// stores and tables loaded, the bridge on a scripted host, the clock fixed and moved on with
// every frame.
class ShareLaunch {
 public:
  struct Options {
    std::function<void(engine::Prefs&)> store = nullptr;  // writes into the store before it is loaded
    bool desktopHost = false;  // the real desktop host (host.jsonl in the data folder) instead of the scripted one
  };

  ShareLaunch(const std::filesystem::path& dataDir, const ServerProcess* server) : ShareLaunch(dataDir, server, Options()) {}
  ShareLaunch(const std::filesystem::path& dataDir, const ServerProcess* server, Options options) {
    engine::EngineConfig cfg;
    cfg.dataDir = dataDir;
    cfg.headless = true;
    engine = std::make_unique<engine::Engine>(cfg);
    engine->clock().setFixed(std::chrono::system_clock::time_point(*engine::Clock::parseDateTime("2026-03-01 12:00:00")));
    if (options.store) options.store(engine->prefs());
    ktGameCommonData& settings = ktGameCommonData::of(*engine);
    if (server) {
      settings.NET_URL = server->baseUrl();
      settings.pushUrl = server->pushUrl();
      settings.screct = server->secrets().pushSecret;
      settings.signingKey = server->secrets().signingKey;
    }
    Kt_WorkJsonData::of(*engine).loading_jsonData(engine->resources());
    loadRecordStores(*engine);
    if (options.desktopHost) {
      HostOptions desktop;
      desktop.dataDir = dataDir;
      installHost(*engine, desktop);
    } else {
      host = std::make_shared<ScriptedHost>(*engine);
      AsMgr::create(*engine, host).screens.ShowCommonNews = [this](const std::string& t) { tips.push_back(t); };
    }
    FieldHooks::of(*engine).playSound = [](const std::string&) {};
    engine->registerScene("game", [](engine::Scene& s) {
      buildWorkCanvas(s, nullptr);
      buildPacketLayer(s, s.createObject("Popo_target"));  // the top bar and its share button
      buildSocialCanvas(s, nullptr);
      buildGuidanceMask(s);
    });
    engine->loadScene("game");
    run(1);
  }
  ShareLaunch(const ShareLaunch&) = delete;
  ShareLaunch& operator=(const ShareLaunch&) = delete;

  engine::Engine& eng() { return *engine; }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine->clock().advance(std::chrono::microseconds(int64_t(engine->config().headlessFrameTime * 1e6)));
      engine->stepHeadless();
    }
  }
  void seconds(double s) { run(static_cast<int>(s * 60 + 0.5)); }
  // Frames until `done`, giving the server and the fetcher's threads time between frames;
  // false when 20 s of real time pass first.
  bool runUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      run(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // The requests already sent are answered (the server is idle again).
  void settle() {
    run(1);
    for (int i = 0; i < 30; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      run(1);
    }
  }

  // A finger's tap at the centre of the object at `path`: it must be shown and not covered.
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
  const engine::GameObject* object(const std::string& path) { return engine->activeScene().findIncludingInactive(path); }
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
  bool sent(const std::string& id, const std::string& value = "1") const {
    for (const auto& e : analyticsEvents(*host))
      if (e.first == id && e.second == value) return true;
    return false;
  }

  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<ScriptedHost> host;
  std::vector<std::string> tips;
};

// A user record of a logged-in player at a guidance step.
inline std::function<void(engine::Prefs&)> loggedInAs(const std::string& openid, int guide = 50) {
  return [openid, guide](engine::Prefs& p) {
    p.setString("ktGame_VELKO_UserData", R"({"newPlayerGuide":)" + std::to_string(guide) +
                                             R"(,"myUseInfo":{"openid":")" + openid + R"(","inviteCode":"K7Q2ZP"}})");
  };
}
