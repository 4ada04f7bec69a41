#include "economy/DayStamp.h"

#include <spdlog/spdlog.h>

#include "core/RecordJson.h"
#include "core/RecordStore.h"
#include "core/ktGameCommonData.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

void storeStamp(engine::Prefs& prefs, const std::string& key, const std::string& setting_Time) {
  RecordJson stamp = {{"setting_Time", setting_Time}};
  prefs.setString(key, dumpRecord(stamp));
}

}  // namespace

void DayStamp::WriteSetData(engine::Engine& engine, const std::string& setting_Time) {
  engine::Prefs& prefs = engine.prefs();
  const std::string& key = ktGameCommonData::of(engine).BaiscSetting_dataUrl;
  if (prefs.hasKey(key)) return;
  storeStamp(prefs, key, setting_Time);
}

bool DayStamp::isNewplayerUpload(engine::Engine& engine, const std::string& setting_Time) {
  engine::Prefs& prefs = engine.prefs();
  const std::string key = ktGameCommonData::of(engine).BaiscSetting_dataUrl;
  if (!prefs.hasKey(key)) return false;

  std::string text = prefs.getString(key, "");
  RecordJson stamp;
  try {
    stamp = RecordJson::parse(text);
  } catch (const RecordJson::parse_error&) {
    stamp = RecordJson::array();  // handled as a stamp of the wrong shape below
  }
  auto it = stamp.is_object() ? stamp.find("setting_Time") : stamp.end();
  bool usable = stamp.is_object() && (it == stamp.end() || it->is_null() || it->is_string());
  if (!usable) {
    // An unreadable stamp says nothing about the last day: keep it aside and start a new one
    // from today without a rollover.
    std::string backup = backupKeyFor(prefs, key);
    prefs.transaction([&] {
      prefs.setString(backup, text);
      storeStamp(prefs, key, setting_Time);
    });
    spdlog::error("stored day stamp {} is unreadable; its text is kept under {} and a new stamp "
                  "starts today",
                  key, backup);
    return false;
  }

  if (it == stamp.end()) return false;
  if (it->is_null()) {
    prefs.deleteKey(key);
    WriteSetData(engine, setting_Time);
    return true;
  }
  if (it->get<std::string>() == setting_Time) return false;

  prefs.transaction([&] {
    storeStamp(prefs, key, setting_Time);
    ktGameData::of(engine).DataUpdate();
  });
  return true;
}
