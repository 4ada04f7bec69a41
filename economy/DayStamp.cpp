#include "economy/DayStamp.h"

#include <spdlog/spdlog.h>

#include <optional>
#include <variant>

#include "core/Names.h"
#include "core/RecordJson.h"
#include "core/RecordStore.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

void storeStamp(engine::Prefs& prefs, const std::string& key, const std::string& setting_Time) {
  RecordJson stamp = {{names::prefs::dayStamp::kDate, setting_Time}};
  prefs.setString(key, dumpRecord(stamp));
}

// Whether `today` (the server's date, or the device's without an answer) is a day after the
// last rolled-over one that the device can believe. A date going back (a server behind, a clock
// turned back) would run the rollover again on the next forward step, and one far ahead would
// spend tomorrow's allowances today; both are left alone until the dates agree again.
bool movesForward(engine::Engine& engine, const std::string& last, const std::string& today) {
  const std::optional<int> days = engine::Clock::daysBetween(last, today);
  if (!days) {
    // A stamp that is not a date (an old empty one) gives way to any real date.
    if (engine::Clock::parseShortDate(today)) return true;
    spdlog::warn("day check: \"{}\" is not a date; no rollover", today);
    return false;
  }
  if (*days < 0) {
    spdlog::warn("day check: {} is before the last rolled-over day {}; ignored", today, last);
    return false;
  }
  const std::string device = engine.clock().today();
  if (const std::optional<int> ahead = engine::Clock::daysBetween(device, today); ahead && *ahead > 1) {
    spdlog::warn("day check: {} is {} days ahead of the device's date {}; ignored until the device agrees", today,
                 *ahead, device);
    return false;
  }
  return true;
}

}  // namespace

void DayStamp::writeFirstStamp(engine::Engine& engine, const std::string& setting_Time) {
  engine::Prefs& prefs = engine.prefs();
  const std::string key = names::prefs::kDayStamp;
  if (prefs.hasKey(key)) return;
  storeStamp(prefs, key, setting_Time);
}

bool DayStamp::isNewDay(engine::Engine& engine, const std::string& setting_Time,
                                 const CallBack<>& rollover) {
  engine::Prefs& prefs = engine.prefs();
  const std::string key = names::prefs::kDayStamp;
  const engine::Prefs::Stored stored = prefs.stored(key);
  if (std::holds_alternative<std::monostate>(stored)) return false;

  // The stamp's date; null (a stamp without a date) and missing differ.
  std::optional<RecordJson> date;
  RecordReading reading = readRecord(stored, [&](const RecordJson& stamp) {
    recordObject(stamp, "day stamp");
    if (auto it = stamp.find(names::prefs::dayStamp::kDate); it != stamp.end()) {
      if (!it->is_null() && !it->is_string()) throw RecordShapeError("\"setting_Time\" must be a text");
      date = *it;
    }
  });
  if (reading.outcome != RecordReading::Outcome::Read) {
    // An unreadable (or empty) stamp says nothing about the last day: keep it aside and start a
    // new one from today without a rollover.
    std::string backup;
    prefs.transaction([&] {
      backup = prefs.keepAside(key);
      storeStamp(prefs, key, setting_Time);
    });
    spdlog::error("stored day stamp {} is unreadable ({}); it is kept as it is under {} and a new stamp "
                  "starts today",
                  key, reading.fault.empty() ? "an empty text" : reading.fault, backup);
    return false;
  }

  if (!date) return false;
  if (date->is_null()) {
    prefs.deleteKey(key);
    writeFirstStamp(engine, setting_Time);
    return true;
  }
  const std::string& last = date->get<std::string>();
  if (last == setting_Time) return false;
  if (!movesForward(engine, last, setting_Time)) return false;

  prefs.transaction([&] {
    storeStamp(prefs, key, setting_Time);
    if (rollover) rollover();
  });
  return true;
}
