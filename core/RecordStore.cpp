#include "core/RecordStore.h"

#include <spdlog/spdlog.h>

#include <climits>
#include <cmath>

#include "core/JsonDepth.h"

namespace {

// jsonFloat makes the log show 0.1 rather than 0.10000000149011612.
std::string realText(float f) { return RecordJson(jsonFloat(f)).dump(); }

// The stored entry kept aside, and the log line saying so.
void keepAside(engine::Prefs& prefs, const char* what, const std::string& key, const std::string& fault,
               const char* then) {
  const std::string backup = prefs.keepAside(key);
  spdlog::error("stored {} {} is unreadable ({}); it is kept as it is under {} and {}", what, key, fault, backup, then);
}

}  // namespace

RecordReading readRecord(const engine::Prefs::Stored& stored, const std::function<void(const RecordJson&)>& parse) {
  using Outcome = RecordReading::Outcome;
  if (const auto* row = std::get_if<engine::Prefs::Unreadable>(&stored)) return {Outcome::Unreadable, row->what};
  const auto* value = std::get_if<engine::Prefs::Value>(&stored);
  if (!value) return {};
  if (const int* i = std::get_if<int>(value))
    return {Outcome::Unreadable, "the integer " + std::to_string(*i) + " where a JSON text belongs"};
  if (const float* f = std::get_if<float>(value))
    return {Outcome::Unreadable, "the real number " + realText(*f) + " where a JSON text belongs"};
  const std::string& text = std::get<std::string>(*value);
  if (text.empty()) return {};
  // Records nest a few levels; a deeper text is damage, refused before the parser spends memory on it.
  constexpr std::size_t kMaxDepth = 64;
  if (!jsonDepthWithin(text, kMaxDepth))
    return {Outcome::Unreadable, "nested deeper than " + std::to_string(kMaxDepth) + " levels"};
  try {
    parse(RecordJson::parse(text));
    return {Outcome::Read, {}};
  } catch (const RecordJson::parse_error& e) {
    return {Outcome::Unreadable, "not valid JSON (syntax error near byte " + std::to_string(e.byte) + ")"};
  } catch (const RecordShapeError& e) {
    return {Outcome::Unreadable, std::string("wrong shape: ") + e.what()};
  } catch (const RecordJson::exception& e) {
    return {Outcome::Unreadable, std::string("wrong shape: ") + e.what()};
  }
}

bool readStoredRecord(engine::Prefs& prefs, const std::string& key,
                      const std::function<void(const RecordJson&)>& parse) {
  const RecordReading reading = readRecord(prefs.stored(key), parse);
  if (reading.outcome == RecordReading::Outcome::Unreadable)
    keepAside(prefs, "record", key, reading.fault, "the record starts from its defaults");
  return reading.outcome == RecordReading::Outcome::Read;
}

IntReading readInt(const engine::Prefs::Stored& stored) {
  if (const auto* row = std::get_if<engine::Prefs::Unreadable>(&stored)) return {std::nullopt, row->what};
  const auto* value = std::get_if<engine::Prefs::Value>(&stored);
  if (!value) return {};
  if (const int* i = std::get_if<int>(value)) return {*i, {}};
  if (const float* f = std::get_if<float>(value)) {
    // float(INT_MAX) rounds up to 2147483648, which does not fit an int, so the upper test is
    // strict; INT_MIN is exact and allowed. 5.0 reads as 5, while 5.5 is a fault.
    if (std::isfinite(*f) && *f == std::trunc(*f) && *f >= float(INT_MIN) && *f < float(INT_MAX))
      return {static_cast<int>(*f), {}, true};
    return {std::nullopt, "the real number " + realText(*f) + ", not a 32-bit whole number"};
  }
  return {std::nullopt, "a text where a whole number belongs"};
}

std::optional<int> readStoredInt(engine::Prefs& prefs, const std::string& key) {
  const IntReading reading = readInt(prefs.stored(key));
  if (reading.fromReal) {
    spdlog::warn("stored entry {} holds the whole number {} as a real number; it is read and stored again as an integer",
                 key, *reading.value);
    // Once stored as an integer, the entry takes the plain int path on the next read and the
    // warning does not repeat.
    prefs.setInt(key, *reading.value);
  } else if (!reading.value && !reading.fault.empty()) {
    // An absent entry has neither value nor fault and skips this branch.
    keepAside(prefs, "value", key, reading.fault, "it reads as not stored");
  }
  return reading.value;
}
