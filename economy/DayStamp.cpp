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

namespace key = names::prefs::dayStamp;

// The stored stamp: the day, and the latest date a server answered (when one did).
struct Stamp {
  std::string date;
  std::optional<std::string> server;
};

void storeStamp(engine::Prefs& prefs, const std::string& key, const Stamp& stamp) {
  RecordJson json = {{key::kDate, stamp.date}};
  if (stamp.server) json[key::kServerDate] = *stamp.server;
  prefs.setString(key, dumpRecord(json));
}

// b is a later date than a; a date against a non-date (an old empty stamp) is later.
bool later(const std::string& a, const std::string& b) {
  const std::optional<int> days = engine::Clock::daysBetween(a, b);
  return !days || *days > 0;
}

// Whether the device's `today` is a day after the last rolled-over one that the device can
// believe. A date going back (a clock turned back) would run the rollover again on the next
// forward step, and one far ahead would spend tomorrow's allowances today; both are left alone
// until the dates agree again.
bool deviceMovesForward(engine::Engine& engine, const Stamp& last, const std::string& today) {
  const std::optional<int> days = engine::Clock::daysBetween(last.date, today);
  if (days && *days < 0) {
    spdlog::warn("day check: {} is before the last rolled-over day {}; ignored", today, last.date);
    return false;
  }
  if (last.server && !later(*last.server, today)) {
    spdlog::warn("day check: {} is not after the server's day {}; ignored", today, *last.server);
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
  storeStamp(prefs, key, {setting_Time, {}});
}

bool DayStamp::isNewDay(engine::Engine& engine, const std::string& setting_Time, DaySource source,
                        const CallBack<>& rollover) {
  engine::Prefs& prefs = engine.prefs();
  const std::string key = names::prefs::kDayStamp;
  const engine::Prefs::Stored stored = prefs.stored(key);
  if (std::holds_alternative<std::monostate>(stored)) return false;

  if (!engine::Clock::parseShortDate(setting_Time)) {
    spdlog::warn("day check: \"{}\" is not a date; no rollover", setting_Time);
    return false;
  }
  // The stamp's date; null (a stamp without a date) and missing differ.
  std::optional<RecordJson> date;
  std::optional<std::string> server;
  RecordReading reading = readRecord(stored, [&](const RecordJson& stamp) {
    recordObject(stamp, "day stamp");
    if (auto it = stamp.find(key::kDate); it != stamp.end()) {
      if (!it->is_null() && !it->is_string()) throw RecordShapeError("\"setting_Time\" must be a text");
      date = *it;
    }
    if (auto it = stamp.find(key::kServerDate); it != stamp.end()) {
      if (!it->is_string()) throw RecordShapeError("\"server_Time\" must be a text");
      server = it->get<std::string>();
    }
  });
  if (reading.outcome != RecordReading::Outcome::Read) {
    // An unreadable (or empty) stamp says nothing about the last day: keep it aside and start a
    // new one from today without a rollover.
    std::string backup;
    prefs.transaction([&] {
      backup = prefs.keepAside(key);
      storeStamp(prefs, key, {setting_Time, {}});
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
  const Stamp last{date->get<std::string>(), server};
  Stamp next{setting_Time, server};
  bool rolls = false;
  if (source == DaySource::Server) {
    // Each server day rolls over once: a date the server already told (it went back and comes
    // forward again) re-stamps without a rollover, as does one before a device's stamp.
    if (!server || later(*server, setting_Time)) next.server = setting_Time;
    rolls = later(last.date, setting_Time) && (!server || later(*server, setting_Time));
    if (!later(last.date, setting_Time) && last.date != setting_Time)
      spdlog::info("day check: the server's date {} is before the stamp {}; re-stamped without a rollover",
                   setting_Time, last.date);
  } else {
    if (last.date == setting_Time) return false;
    if (!deviceMovesForward(engine, last, setting_Time)) return false;
    rolls = true;
  }
  if (next.date == last.date && next.server == last.server) return false;

  prefs.transaction([&] {
    storeStamp(prefs, key, next);
    if (rolls && rollover) rollover();
  });
  return rolls;
}
