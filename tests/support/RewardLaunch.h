#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/HostBridge.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "core/Texts.h"
#include "daily/DailyTables.h"
#include "economy/DayStamp.h"
#include "economy/Player.h"
#include "economy/WalletHistory.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/FloatingRedPack.h"
#include "flow/MenuManager.h"
#include "flow/RateUsStore.h"
#include "flow/RedPackWindow.h"
#include "flow/RewardPopupWindow.h"
#include "host/ScriptedHost.h"
#include "scenes/RecordStores.h"
#include "tests/support/DailyLaunch.h"
#include "tests/support/FieldLaunch.h"
#include "tests/support/PopupLaunch.h"
#include "work/WorkTables.h"

// The level scene of a player who is past the newcomer's guide (its counter at 9 in the stored
// user record) and the first level, with the packets on the field and the bridge on a scripted host that answers
// rewarded videos as told.
class RewardLaunch {
 public:
  explicit RewardLaunch(uint64_t seed = 1, bool videosPay = true)
      : scene(blueCannotWin(), seed,
              [this, videosPay](engine::Engine& e) {
                DailyLaunch::setClock(e, "2026-03-01 10:00:00");
                GameSettings::of(e).language = "en";
                WorkTables::of(e).loading_jsonData(e.resources());
                Texts::of(e).loading_jsonData(e.resources());
                DailyTables::of(e).loading_jsonData(e.resources());
                e.prefs().setString("ktGame_VELKO_UserData", R"({"newPlayerGuide":9})");
                e.prefs().setInt("VELKO_OpenLevel", 2);  // past the first level's how-to-play
                loadRecordStores(e);
                DayStamp::writeFirstStamp(e, e.clock().today());
                RateUsStore::of(e).RateComplete();  // no rate prompt over the windows
                host = std::make_shared<ScriptedHost>(e);
                HostBridge::create(e, host);
                host->answerWith("showVideoAd", videosPay ? "videoCallBack" : "videoFailCallBack", "0");
              },
              true) {}

  engine::Engine& eng() { return scene.eng(); }
  MenuManager& menus() { return *MenuManager::of(eng()).current; }
  Player& data() { return Player::of(eng()); }
  RewardPopupWindow& popup() { return *menus().RewardPopup->getComponent<RewardPopupWindow>(); }
  FloatingRedPack& popo() { return *FloatingRedPack::of(eng()).current; }
  const std::vector<WalletEntry>& history() { return WalletHistory::of(eng()).myWalleData(); }
  bool shown(const std::string& path) { return PopupLaunch::shownAt(eng(), path); }
  std::string text(const std::string& path) { return PopupLaunch::textAt(eng(), path); }
  bool tap(const std::string& path) { return PopupLaunch::tapAt(eng(), path, 4); }
  void frames(int n) { eng().runFrames(n); }
  bool until(const std::function<bool()>& done, int maxFrames) { return scene.stepUntil(done, maxFrames); }

  std::shared_ptr<ScriptedHost> host;
  FieldLaunch scene;
};
