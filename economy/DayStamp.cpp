/*
 * Remembers the last day seen and triggers the daily rollover when the date passed in differs from
 * it. WriteSetData lays down the first stamp, and isNewplayerUpload then compares, moves the stamp
 * and calls ktGameData::DataUpdate. Both work on one preference key, and an unreadable stamp is
 * set aside instead of being taken for a new day.
 */
#include "economy/DayStamp.h"

#include <spdlog/spdlog.h>

#include <optional>
#include <variant>

#include "core/RecordJson.h"
#include "core/RecordStore.h"
#include "core/ktGameCommonData.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

// Replaces any existing stamp, unlike WriteSetData, which leaves one in place.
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
  const engine::Prefs::Stored stored = prefs.stored(key);
  // No stamp yet: nothing is compared or written here, so the first one has to come from
  // WriteSetData.
  if (std::holds_alternative<std::monostate>(stored)) return false;

  // The stamp's date; null (a stamp without a date) and missing differ.
  std::optional<RecordJson> date;
  RecordReading reading = readRecord(stored, [&](const RecordJson& stamp) {
    recordObject(stamp, "day stamp");
    if (auto it = stamp.find("setting_Time"); it != stamp.end()) {
      if (!it->is_null() && !it->is_string()) throw RecordShapeError("\"setting_Time\" must be a text");
      date = *it;
    }
  });
  if (reading.outcome != RecordReading::Outcome::Read) {
    // An unreadable (or empty) stamp says nothing about the last day: keep it aside and start a
    // new one from today without a rollover.
    std::string backup;
    prefs.transaction([&] {
      // Has to come before storeStamp, which writes to the same key and would otherwise replace
      // the text being kept.
      backup = prefs.keepAside(key);
      storeStamp(prefs, key, setting_Time);
    });
    spdlog::error("stored day stamp {} is unreadable ({}); it is kept as it is under {} and a new stamp "
                  "starts today",
                  key, reading.fault.empty() ? "an empty text" : reading.fault, backup);
    return false;
  }

  // A readable stamp with no "setting_Time" field is left untouched and does not count as a new
  // day.
  if (!date) return false;
  if (date->is_null()) {
    // WriteSetData returns early while the key exists, so the null stamp must be removed first.
    prefs.deleteKey(key);
    WriteSetData(engine, setting_Time);
    return true;
  }
  if (date->get<std::string>() == setting_Time) return false;

  prefs.transaction([&] {
    storeStamp(prefs, key, setting_Time);
    ktGameData::of(engine).DataUpdate();
  });
  return true;
}
