#pragma once
#include <string>
#include <vector>

#include "core/OpenRedPackWindowData.h"
#include "core/PlatformData.h"
#include "core/Settings.h"
#include "core/walletData.h"

// The class-wide settings and switches of the game, with their defaults.
struct ktGameCommonData {
  // Identity and version.
  static inline std::string verson = "3.0";  // replaced by the host's version answer
  static inline std::string gameId = "velko";
  static inline PlatformData myPlatformData;

  // Configuration, filled from the settings (config file and environment), never built in.
  // screct and signingKey are secrets: keep them out of logs and texts shown to the player.
  static inline std::string screct = Settings{}.push_secret;       // sent by the push request
  static inline std::string signingKey = Settings{}.signing_key;   // signs cash-out requests
  static inline std::string NET_URL = Settings{}.net_url;          // base URL, ends with '/'
  static inline std::string pushUrl = Settings{}.push_url;         // cross-promotion endpoint
  static inline int connectTimeout_s = Settings{}.connect_timeout_s;

  // Build switches: nothing changes them at run time.
  static inline bool isSp = false;               // reduced cash tables and red-bubble ratios
  static inline bool isKtgameCheck = false;      // check mode
  static inline bool isKtgame_WhiteBag = false;  // no reward layer

  // Device state reported by the host.
  static inline std::string language = "pt";
  static inline bool isOpenNotice = false;

  // Top bar switches.
  static inline bool open_Signin = true;
  static inline bool open_Qiandao = false;

  // Red bubbles of the field.
  static inline int maxRedPack = 1;
  static inline int maxArraycounter = 1;
  static inline int outBall = 0;
  static inline int outBallMax = 0;
  static inline float outRatio = 0.7f;
  static inline float showRatio = 0.001f;

  // Red-packet windows and the cash window.
  static inline float interstitialOpenDelayTime = 0.0001f;
  static inline std::string video_Type;
  static inline std::string video_Type_cn;
  static inline float popoCash = 0.f;
  static inline std::string gameType;  // "pass", "Fail" or empty
  static inline bool isLevelComplete = false;
  static inline walletData interactiveWalletData;
  static inline std::vector<OpenRedPackWindowData> myOpenRedPackWindowData;

  // Lives, sign-in and newcomer progress.
  static inline int MaxLift = 5;
  static inline int addLiftTime_Min = 60;
  static inline int useLift = 0;
  static inline int missonProgress_Pass1 = 35;
  static inline int missonProgress_Pass2 = 100;
  static inline int maxContinueDay = 10;

  // Preference key of the day stamp.
  static inline std::string BaiscSetting_dataUrl = "ktGame_VELKO_BaiscSettingData";

  // "pt" when the device language mentions Portuguese anywhere, else "en".
  static std::string SystemLanguage();

  // Takes the configuration values (URLs, secrets, timeout) from the settings.
  static void applySettings(const Settings& settings);

  // Every value back to its default; for tests and a fresh start in the same process.
  static void reset();
};
