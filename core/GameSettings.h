#pragma once
#include <string>
#include <vector>

#include "core/PlatformIdentity.h"
#include "core/RedPackRequest.h"
#include "core/Settings.h"
#include "core/WalletEntry.h"

namespace engine {
class Engine;
}

// The class-wide settings and switches of the game, with their defaults; one set per engine.
struct GameSettings {
  static GameSettings& of(engine::Engine& engine);

  // Identity and version.
  std::string verson = "3.0";  // replaced by the host's version answer
  std::string gameId = "velko";
  PlatformIdentity myPlatformData;

  // Configuration, filled from the settings (config file and environment), never built in.
  // screct and signingKey are secrets: keep them out of logs and texts shown to the player.
  std::string screct = Settings{}.push_secret;       // sent by the push request
  std::string signingKey = Settings{}.signing_key;   // signs cash-out requests
  std::string NET_URL = Settings{}.net_url;          // base URL, ends with '/'
  std::string pushUrl = Settings{}.push_url;         // cross-promotion endpoint
  int connectTimeout_s = Settings{}.connect_timeout_s;
  std::string walletVariant = Settings{}.wallet_variant;  // the wallet's cash-out window

  // Build switches: nothing changes them at run time.
  bool isSp = false;               // reduced cash tables and red-bubble ratios
  bool isKtgameCheck = false;      // check mode
  bool isKtgame_WhiteBag = false;  // no reward layer

  // Device state reported by the host.
  std::string language = "pt";
  bool isOpenNotice = false;

  // Top bar switches.
  bool open_Signin = true;
  bool open_Qiandao = false;

  // Red bubbles of the field.
  int maxRedPack = 1;
  int maxArraycounter = 1;
  int outBall = 0;
  int outBallMax = 0;
  float outRatio = 0.7f;
  float showRatio = 0.001f;

  // Red-packet windows and the cash window.
  float interstitialOpenDelayTime = 0.0001f;
  std::string video_Type;
  std::string video_Type_cn;
  float popoCash = 0.f;
  std::string gameType;  // "pass", "Fail" or empty
  bool isLevelComplete = false;
  WalletEntry interactiveWalletData;
  std::vector<RedPackRequest> myOpenRedPackWindowData;

  // Lives, sign-in and newcomer progress.
  int MaxLift = 5;
  int addLiftTime_Min = 60;
  int useLift = 0;
  int missionProgress_Pass1 = 35;
  int missionProgress_Pass2 = 100;
  int maxContinueDay = 10;

  // "pt" when the device language mentions Portuguese anywhere; "cn" on a Chinese device ("zh…")
  // with the first wallet variant; else "en".
  std::string SystemLanguage() const;
  // The first wallet variant pays in yuan to a messaging account; the others in dollars.
  bool paysInYuan() const;
  // Whether a paid cash-out leaves the balance (the English wallet leaves it as it is).
  bool cashOutsDebitBalance() const;

  // Takes the configuration values (URLs, secrets, timeout) from the settings.
  void applySettings(const Settings& settings);
};
