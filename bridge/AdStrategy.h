#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/CallBack.h"
#include "core/RecordStore.h"

namespace engine {
class Engine;
}

// The advertisement strategy: which rewarded-video requests play a real video (1) and which
// are served by a window ad (anything else), and the counters that turn every N-th shot,
// cash window or declined red packet into a full-screen ad. The defaults are the first start's.
struct AdStrategyRecord {
  std::vector<int> strategy = {1};
  int strategyLength = 1;
  int strategyCursor = 0;  // the entry for the next request
  int shotCount = 0;
  int cashWindowCount = 0;
  int shotLimit = 99999;
  int cashWindowLimit = 9999;
  int declinedPacketCount = 0;
  int declinedPacketLimit = 9999;
};

// The remote tuning in a settings answer's "game_setting" object, as read: the fields that are
// present and usable, and a line for each that was refused.
struct GameSettingTuning {
  std::optional<int> click_reward;           // cashWindowLimit
  std::optional<int> shoot_times_fullvideo;  // shotLimit
  std::optional<int> close_red_fullvideo;    // declinedPacketLimit
  std::optional<std::vector<int>> video_switch;  // a usable list with at least one entry
  std::vector<std::string> refusals;
};

class AdStrategy : public RecordStore<AdStrategyRecord> {
 public:
  static AdStrategy& of(engine::Engine& engine);
  // Every key a stored record leaves out reads as 0, the limits included.
  static const RecordFormat<AdStrategyRecord>& format();
  explicit AdStrategy(engine::Engine& engine) : RecordStore(format()), engine_(engine) {}

  // The host calls the counters make when an ad is due; the bridge fills them when it exists.
  struct Host {
    CallBack<> showWindowAD;
    CallBack<> showInterstitialAd;
  };
  Host host;

  void load();

  // The strategy entry for this rewarded request; advances the cursor.
  int showVideoID();
  // One released shot; every (shotLimit + 1)-th asks for a window ad.
  void showWindowAD();
  // One cash-window opening; every (cashWindowLimit + 1)-th asks for an interstitial.
  void showInterstitialAd();
  // One declined red packet; every (declinedPacketLimit + 1)-th asks for an interstitial.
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
};
