#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/CallBack.h"
#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// The advertisement strategy: which rewarded-video requests play a real video (1) and which
// are served by a window ad (anything else), and the counters that turn every N-th shot,
// cash window or declined red packet into a full-screen ad.
struct AdStrategyRecord {
  std::vector<int> Ad_Strategy;
  int StrategyLength = 0;
  int StrategyID = 0;
  int ShowWindowProgress = 0;
  int ShowInterstitialProgress = 0;
  int MaxWindowProgress = 99999;
  int MaxInterstitialProgress = 9999;
  int CloseRadProgress = 0;
  int MaxCloseRadProgress = 9999;
};

// The remote tuning in a settings answer's "game_setting" object, as read: the fields that are
// present and usable, and a line for each that was refused.
struct GameSettingTuning {
  std::optional<int> click_reward;           // MaxInterstitialProgress
  std::optional<int> shoot_times_fullvideo;  // MaxWindowProgress
  std::optional<int> close_red_fullvideo;    // MaxCloseRadProgress
  std::optional<std::vector<int>> video_switch;  // a usable list with at least one entry
  std::vector<std::string> refusals;
};

class AdStrategy {
 public:
  static AdStrategy& of(engine::Engine& engine);
  explicit AdStrategy(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_ADData";
  AdStrategyRecord myData;

  // The host calls the counters make when an ad is due; the bridge fills them when it exists.
  struct Host {
    CallBack<> showWindowAD;
    CallBack<> showInterstitialAd;
  };
  Host host;

  void loading_UserData();
  static AdStrategyRecord readData(const RecordJson& stored);
  static RecordJson toJson(const AdStrategyRecord& data);
  void writeData();

  // The strategy entry for this rewarded request; advances the cursor.
  int showVideoID();
  // One released shot; every (MaxWindowProgress + 1)-th asks for a window ad.
  void showWindowAD();
  // One cash-window opening; every (MaxInterstitialProgress + 1)-th asks for an interstitial.
  void showInterstitialAd();
  // One declined red packet; every (MaxCloseRadProgress + 1)-th asks for an interstitial.
  void showCloseAD();

  // Remote tuning from the settings answer's "game_setting" object: the usable fields are
  // applied, every refused one is logged and changes nothing; saved afterwards.
  void applyGameSetting(const nlohmann::json& game_setting);
  // The reading and the applying, pure. Counts are whole numbers from 0 to 2147483647 (a JSON
  // number or its decimal text); strategy entries whole numbers of 32 bits.
  static GameSettingTuning readGameSetting(const nlohmann::json& game_setting);
  static void applyTuning(AdStrategyRecord& data, const GameSettingTuning& tuning);

 private:
  void count(int& progress, int maximum, const CallBack<>& ask);

  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;
};
