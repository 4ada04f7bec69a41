/*
 * Takes the player from the loading screen into the "game" scene. start loads the stored records
 * and JSON tables, then GoToMap asks the server for the game settings and starts the loadScene
 * routine. The two run side by side: the scene does not wait for the answer, which drives the day
 * check and the ad settings whenever it arrives.
 */
#include "flow/loading.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "bridge/AsMgr.h"
#include "bridge/KtGameADData.h"
#include "core/ktGameCommonData.h"
#include "economy/DayStamp.h"
#include "economy/Kt_JsonData.h"
#include "economy/NetMgr.h"
#include "economy/ktGameData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "flow/RecordStores.h"
#include "work/Kt_WorkJsonData.h"

namespace {

// Seconds from 1970 up to the last second of year 9999: dates outside cannot be written.
constexpr int64_t kLastDateSecond = 253402300799;

}  // namespace

loading::Shared& loading::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void loading::awake() { of(engine())._Ins = this; }

void loading::onDestroy() {
  // A later loading object may already have taken the place, and its pointer must not be cleared.
  if (Shared& shared = of(engine()); shared._Ins == this) shared._Ins = nullptr;
}

void loading::start() {
  engine::Engine& e = engine();
  // The stores come first because GoToMap already reads ktGameData to tell a new player.
  loadRecordStores(e);
  Kt_JsonData::of(e).loading_jsonData(e.resources());
  Kt_WorkJsonData::of(e).loading_jsonData(e.resources());
  GoToMap();
}

void loading::GoToMap() {
  if (Background) Background->setActive(true);
  // Without a bridge no settings are requested, so neither the day check nor applyGameSetting
  // runs; the scene still loads.
  if (AsMgr* bridge = AsMgr::of(engine()).ins) {
    bridge->statisticalYMEvents("loading_start", "1");
    bridge->askLanguage();
    if (ktGameData::of(engine()).getNewPlayerGuide() == 0) bridge->statisticalYMEvents("new_loading_start", "1");
    Post_gameSetting();
  }
  setProgress(0);
  startRoutine(loadScene());
}

void loading::Post_gameSetting() {
  nlohmann::ordered_json args;
  args["game"] = ktGameCommonData::of(engine()).myPlatformData.game;
  args["os"] = 0;
  args["channel"] = "tt";
  NetMgr::of(engine()).post(
      "gameSetting", args.dump(), [this](std::string text) { onGameSetting(text); },
      [this] { onGameSettingFailed(); });
}

engine::Routine loading::loadScene() {
  asyncOperation = engine().loadSceneAsync("game");
  // Activation is held back until the end of the routine, so the full bar and the end events come
  // before the scene changes.
  asyncOperation->allowSceneActivation = false;
  while (!asyncOperation->isDone && asyncOperation->progress < 0.9f) {
    // Inside the loop progress is below 0.9, so the added 0.1 keeps the bar under full: 0.5 shows
    // as 0.6.
    setProgress(asyncOperation->progress + 0.1f);
    spdlog::debug("Loading {}", asyncOperation->progress);
    co_await engine::nextFrame();
  }
  setProgress(1);
  co_await engine::waitSeconds(0.1);
  if (AsMgr* bridge = AsMgr::of(engine()).ins) {
    bridge->statisticalYMEvents("loading_end", "1");
    if (ktGameData::of(engine()).getNewPlayerGuide() == 0) bridge->statisticalYMEvents("new_loading_end", "1");
  }
  asyncOperation->allowSceneActivation = true;
}

void loading::onGameSetting(const std::string& text) {
  if (text.empty()) return;
  // With false as the last argument a syntax error throws nothing and yields a discarded value,
  // which the object test below turns away.
  const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
  if (!answer.is_object()) {
    spdlog::warn("the game settings answer is not a JSON object; ignored");
    return;
  }
  const auto code = answer.find("code");
  // A missing code is accepted, but one that is present must be the integer 0; "0" as a string or
  // 0.0 ends the call.
  if (code != answer.end() && !(code->is_number_integer() && code->get<int64_t>() == 0)) return;
  const auto data = answer.find("data");
  if (data == answer.end() || !data->is_object()) return;

  if (auto stamp = data->find("timestemp"); stamp != data->end()) {
    // The range is tested in the number's own signedness before get<int64_t> below, so a huge
    // unsigned value cannot wrap into a negative one. 253402300799999 ms still passes, as it
    // divides to kLastDateSecond; one millisecond more is refused.
    if (stamp->is_number() && !stamp->is_number_float() &&
        (stamp->is_number_unsigned() ? stamp->get<uint64_t>() / 1000 <= uint64_t(kLastDateSecond)
                                     : stamp->get<int64_t>() >= 0 && stamp->get<int64_t>() / 1000 <= kLastDateSecond)) {
      const int64_t seconds = stamp->get<int64_t>() / 1000;
      dayCheck(engine::Clock::localDateFromUnixSeconds(seconds));
    } else {
      spdlog::warn("the server time {} is not a usable time in milliseconds; no day check", stamp->dump());
    }
  }
  // Stands apart from the time check, so the ad settings are applied even when the server time is
  // missing or unusable.
  if (auto setting = data->find("game_setting"); setting != data->end())
    KtGameADData::of(engine()).applyGameSetting(*setting);
}

// When the request fails, the device's own date stands in for the server's, so the day check still
// takes place.
void loading::onGameSettingFailed() { dayCheck(engine().clock().today()); }

void loading::dayCheck(const std::string& today) {
  engine::Engine& e = engine();
  // For a player still at guide 0 the date is written first, so the upload question below is asked
  // after it is in place.
  if (ktGameData::of(e).getNewPlayerGuide() == 0) DayStamp::WriteSetData(e, today);
  if (DayStamp::isNewplayerUpload(e, today))
    if (AsMgr* bridge = AsMgr::of(engine()).ins) bridge->UploadforNewplay();
}

void loading::setProgress(float value) {
  if (progress) progress->setFillAmount(value);
}
