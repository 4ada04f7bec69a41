#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/HostBridge.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "economy/Player.h"
#include "economy/WalletHistory.h"
#include "field/FieldHooks.h"
#include "tests/support/GameLaunch.h"
#include "ui/ScreenHooks.h"
#include "wallet/CashOutOrder.h"
#include "wallet/WalletCanvas.h"
#include "wallet/WalletCashOut.h"
#include "work/WorkCanvas.h"

// A launch with the work and wallet canvases of the level scene alone in their scene, talking
// to a real server: the stores and tables loaded, the bridge on a scripted host whose login
// gives the account "o1".
class WalletLaunch : public GameLaunch {
 public:
  static constexpr const char* Windows = "CanvasWallet/WalletWindows/";

  struct Options {
    std::string variant = "WalletWindowMenu2";
    std::string netUrl;      // the server's base URL
    std::string signingKey;
    std::function<void(engine::Engine&)> beforeScene = nullptr;  // after the stores are loaded
  };

  WalletLaunch(const std::filesystem::path& dataDir, Options options)
      : GameLaunch(dataDir, "2025-03-01 12:00:00", Windows, false) {
    loadStores();
    GameSettings& common = GameSettings::of(*engine);
    common.walletVariant = options.variant;
    common.NET_URL = options.netUrl;
    common.signingKey = options.signingKey;
    scriptedHost();
    host->answerWith("wxLogin", "LoginCallBack", R"({"code":0,"data":{"user_info":{"openid":"o1","nickname":"Ana"}}})");
    FieldHooks::of(*engine).playSound = [](const std::string&) {};
    ScreenHooks::of(*engine).playSound = [e = engine.get()](const std::string& clip) { FieldHooks::of(*e).sound(clip); };
    if (options.beforeScene) options.beforeScene(*engine);
    start([](engine::Scene& s) {
      buildWorkCanvas(s);
      buildWalletCanvas(s);
    });
    // An e-mail payout is filed against an account: the e-mail wallet's player has logged in.
    if (options.variant == "WalletWindow_ie") logIn();
  }

  void logIn() {
    HostBridge::of(*engine).current->OnWX_login();
    run(2);
  }

  Player& data() { return Player::of(*engine); }
  const std::vector<WalletEntry>& history() { return WalletHistory::of(*engine).myWalleData(); }

  // Frames until no cash-out is in flight; false when the answer never came.
  bool untilAnswered() {
    if (!runUntil([this] { return !WalletCashOut::of(*engine).busy(); }, std::chrono::seconds(30))) return false;
    run(1);
    return true;
  }

  void openWallet() {
    ASSERT_TRUE(FeatureWindows::open(FeatureWindows::of(*engine).wallet));
    run(1);
  }
};
