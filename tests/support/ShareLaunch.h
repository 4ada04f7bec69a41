#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "core/GameSettings.h"
#include "engine/Prefs.h"
#include "field/FieldHooks.h"
#include "flow/PacketLayer.h"
#include "host/InstallHost.h"
#include "share/ShareLayouts.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/GameLaunch.h"
#include "ui/GuidanceMaskLayout.h"
#include "ui/ScreenHooks.h"
#include "work/WorkCanvas.h"

// A launch with the level scene's wallet button, top bar, share canvas and guidance mask in its
// scene, talking to a real stand-in server: the stores and tables loaded, the bridge on a
// scripted host (or the desktop one). Paths are from the scene's root.
class ShareLaunch : public GameLaunch {
 public:
  struct Options {
    std::function<void(engine::Prefs&)> store = nullptr;  // writes into the store before it is loaded
    bool desktopHost = false;  // the real desktop host (host.jsonl in the data folder) instead of the scripted one
  };

  ShareLaunch(const std::filesystem::path& dataDir, const ServerProcess* server) : ShareLaunch(dataDir, server, Options()) {}
  ShareLaunch(const std::filesystem::path& dataDir, const ServerProcess* server, Options options)
      : GameLaunch(dataDir, "2026-03-01 12:00:00", "", false) {
    if (options.store) options.store(engine->prefs());
    GameSettings& settings = GameSettings::of(*engine);
    if (server) {
      settings.NET_URL = server->baseUrl();
      settings.pushUrl = server->pushUrl();
      settings.screct = server->secrets().pushSecret;
      settings.signingKey = server->secrets().signingKey;
    }
    loadStores();
    if (options.desktopHost) {
      HostOptions desktop;
      desktop.dataDir = dataDir;
      installHost(*engine, desktop);
    } else {
      scriptedHost();
    }
    FieldHooks::of(*engine).playSound = [](const std::string&) {};
    ScreenHooks::of(*engine).playSound = [e = engine.get()](const std::string& clip) { FieldHooks::of(*e).sound(clip); };
    start([](engine::Scene& s) {
      buildWorkCanvas(s);
      buildPacketLayer(s, s.createObject("Popo_target"));  // the top bar and its share button
      buildShareCanvas(s);
      buildGuidanceMask(s);
    });
  }

  // The requests already sent are answered (the server is idle again).
  void settle() {
    run(1);
    for (int i = 0; i < 30; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      run(1);
    }
  }
};

// A user record of a logged-in player at a guidance step.
inline std::function<void(engine::Prefs&)> loggedInAs(const std::string& openid, int guide = 50) {
  return [openid, guide](engine::Prefs& p) {
    p.setString("ktGame_VELKO_UserData", R"({"newPlayerGuide":)" + std::to_string(guide) +
                                             R"(,"myUseInfo":{"openid":")" + openid + R"(","inviteCode":"K7Q2ZP"}})");
  };
}
