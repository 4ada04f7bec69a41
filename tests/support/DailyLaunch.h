#pragma once
#include <chrono>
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
#include "engine/Clock.h"
#include "engine/ui/Text.h"
#include "flow/MenuManager.h"
#include "flow/RateUsStore.h"
#include "host/ScriptedHost.h"
#include "scenes/RecordStores.h"
#include "tests/support/FieldLaunch.h"
#include "tests/support/PopupLaunch.h"
#include "work/WorkTables.h"

// The level scene with the daily windows, as the loading scene leaves it: stores and tables
// loaded, the day stamp written for `now`, the bridge on a scripted host that answers every
// rewarded video as told. A new day comes as the loading scene brings it: the clock moves and
// the day check runs.
class DailyLaunch {
 public:
  static constexpr int kSecond = 60;

  explicit DailyLaunch(std::string now = "2026-03-01 10:00:00", bool videosPay = true)
      : scene("MODE 2\nSIZE 11/70\nLIMIT 0/20\nSTARS 10/20/30\n9 2 2 0 0 0 0 0 0 0 0\n", 1,
              [this, now, videosPay](engine::Engine& e) {
                setClock(e, now);
                GameSettings::of(e).language = "en";
                WorkTables::of(e).loading_jsonData(e.resources());
                Texts::of(e).loading_jsonData(e.resources());
                DailyTables::of(e).loading_jsonData(e.resources());
                loadRecordStores(e);
                // Past the first start: its newcomer packet was collected.
                for (int i = 0; i < PopupLaunch::kPastFirstStart; ++i) Player::of(e).addNewPlayerGuide();
                DayStamp::writeFirstStamp(e, e.clock().today());
                // A player who rated already: the rate prompt after every few cash windows
                // would cover the calendar.
                RateUsStore::of(e).RateComplete();
                host = std::make_shared<ScriptedHost>(e);
                HostBridge::create(e, host);
                host->answerWith("showVideoAd", videosPay ? "videoCallBack" : "videoFailCallBack", "0");
              }) {
    untilReady();
  }
  bool untilReady() { return PopupLaunch::untilPlayable(scene); }

  engine::Engine& eng() { return scene.eng(); }
  MenuManager& menus() { return *MenuManager::of(eng()).current; }
  Player& data() { return Player::of(eng()); }
  FeatureWindows& openers() { return FeatureWindows::of(eng()); }

  static void setClock(engine::Engine& e, const std::string& at) {
    e.clock().setFixed(std::chrono::system_clock::time_point(*engine::Clock::parseDateTime(at)));
  }
  // The next start on another day: true when the day check rolled the stores over.
  bool startOn(const std::string& at) {
    setClock(eng(), at);
    return startsNewDay(eng(), eng().clock().today());
  }

  void frames(int n) { eng().runFrames(n); }
  void seconds(double s) { frames(static_cast<int>(s * kSecond)); }
  bool shown(const std::string& path) { return PopupLaunch::shownAt(eng(), path); }
  std::string text(const std::string& path) { return PopupLaunch::textAt(eng(), path); }
  // A finger's tap at the object's centre; false when a tap there would not reach it. The
  // frames after the release bring the host's answer to a request the tap made.
  bool tap(const std::string& path) { return PopupLaunch::tapAt(eng(), path, 4); }
  // The floating tips shown now, joined.
  std::string tips() { return PopupLaunch::tipsShown(eng()); }
  // Collects the cash window's packets and waits until they have flown.
  bool collectCash() {
    if (!shown("Canvas/cashWindow")) return false;
    seconds(0.5);
    if (!tap("Canvas/cashWindow/Panel/Collect")) return false;
    seconds(2.5);
    return !shown("Canvas/cashWindow");
  }
  int videos() const { return host->count("showVideoAd"); }
  const std::vector<WalletEntry>& history() { return WalletHistory::of(eng()).myWalleData(); }

  std::shared_ptr<ScriptedHost> host;
  FieldLaunch scene;
};
