/*
 * Keeps the saved advertisement record. showVideoID steps through the strategy list for rewarded
 * requests, while the three event counters share count(), which bumps a progress field of the
 * record, calls the matching host callback when an ad is due and then saves. Remote settings pass
 * through two static steps, readGameSetting to check the JSON and applyTuning to copy what was
 * usable, before applyGameSetting saves the result.
 */
#include "bridge/AdStrategy.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include <spdlog/spdlog.h>

#include "core/Names.h"
#include "engine/Engine.h"

AdStrategy& AdStrategy::of(engine::Engine& engine) { return engine.services().get<AdStrategy>(); }

const RecordFormat<AdStrategyRecord>& AdStrategy::format() {
  namespace key = names::record::adStrategy;
  static const RecordFormat<AdStrategyRecord> format{
      names::stores::kAdStrategy, {},
      objectValue<AdStrategyRecord>(
          {
              {key::kStrategy, &AdStrategyRecord::strategy, listValue(boxedIntValue(key::kStrategyEntry))},
              {key::kStrategyLength, &AdStrategyRecord::strategyLength},
              {key::kStrategyCursor, &AdStrategyRecord::strategyCursor},
              {key::kShotCount, &AdStrategyRecord::shotCount},
              {key::kCashWindowCount, &AdStrategyRecord::cashWindowCount},
              {key::kDeclinedPacketCount, &AdStrategyRecord::declinedPacketCount},
              {key::kCashWindowLimit, &AdStrategyRecord::cashWindowLimit},
              {key::kShotLimit, &AdStrategyRecord::shotLimit},
              {key::kDeclinedPacketLimit, &AdStrategyRecord::declinedPacketLimit},
          },
          MissingKeys::ReadAsZero)};
  return format;
}

void AdStrategy::load() { RecordStore::load(engine_.prefs()); }

int AdStrategy::showVideoID() {
  AdStrategyRecord& r = record();
  // The cursor wraps when it is read, so a saved cursor may equal the length. With {1, 0} and
  // length 2 the answers run 1, 0, 1: the second call leaves the cursor at 2 and the third sets it
  // back to 0.
  if (r.strategyCursor >= r.strategyLength) r.strategyCursor = 0;
  // A stored length larger than the list must not index past it; with no list at all every
  // request plays a real video.
  if (r.strategyCursor < 0 || r.strategyCursor >= static_cast<int>(r.strategy.size())) r.strategyCursor = 0;
  int answer = r.strategy.empty() ? 1 : r.strategy[static_cast<std::size_t>(r.strategyCursor)];
  r.strategyCursor += 1;
  save();
  return answer;
}

namespace {

// Counts one event; true when an ad is due.
bool countTowardsAd(int& progress, int maximum) {
  // With maximum 3, calls one to three raise progress to 3 and return false; the fourth resets it
  // to 0 and returns true. A maximum of 0 makes every call due, and a limit lowered below the
  // current progress makes the next call due.
  if (progress < maximum) {
    progress += 1;
    return false;
  }
  progress = 0;
  return true;
}

// A whole number of 32 bits given as a JSON integer, a whole float or its decimal text.
std::optional<int> wholeNumber(const nlohmann::json& v) {
  // This test comes first because is_number_integer is also true for unsigned values.
  if (v.is_number_unsigned()) {
    // Read as unsigned: a 64-bit value must not wrap into a small or negative one.
    const auto u = v.get<uint64_t>();
    if (u > uint64_t(INT32_MAX)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
    return static_cast<int>(i);
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // The range is checked before the cast, since converting an out-of-range double to int is
    // undefined. 3.0 gives 3, while 3.5 is refused.
    if (!std::isfinite(d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) return std::nullopt;
    return static_cast<int>(d);
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // from_chars stops at the first character it cannot use, so "12x" leaves end short of the
    // text's end and is refused, as are a leading space or plus sign.
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return n;
  }
  // Booleans, null, arrays and objects end here.
  return std::nullopt;
}

// A value for the log: at most 40 characters of its JSON.
std::string shown(const nlohmann::json& v) {
  // Non-ASCII characters are escaped, so the cut at 40 bytes cannot split one, and the replace
  // handler keeps invalid UTF-8 from throwing.
  std::string text = v.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  return text.size() > 40 ? text.substr(0, 40) + "…" : text;
}

}  // namespace

void AdStrategy::count(int& progress, int maximum, const CallBack<>& ask) {
  // The counter is already back at 0 when ask runs. With no callback set the due ad is skipped,
  // and counting starts over all the same.
  if (countTowardsAd(progress, maximum) && ask) ask();
  save();
}

void AdStrategy::showWindowAD() { count(record().shotCount, record().shotLimit, host.showWindowAD); }

void AdStrategy::showInterstitialAd() {
  count(record().cashWindowCount, record().cashWindowLimit, host.showInterstitialAd);
}

// Asks for the same ad as the cash windows, but with a counter and limit of its own.
void AdStrategy::showCloseAD() {
  count(record().declinedPacketCount, record().declinedPacketLimit, host.showInterstitialAd);
}

GameSettingTuning AdStrategy::readGameSetting(const nlohmann::json& setting) {
  GameSettingTuning t;
  if (!setting.is_object()) {
    t.refusals.push_back("game_setting is not an object");
    return t;
  }
  // A missing key leaves the field empty without a refusal, and applyTuning then keeps the old
  // value. wholeNumber accepts negatives, so the sign is checked here.
  auto count = [&](const char* key, std::optional<int>& field) {
    auto it = setting.find(key);
    if (it == setting.end()) return;
    auto n = wholeNumber(*it);
    if (n && *n >= 0)
      field = *n;
    else
      t.refusals.push_back(std::string("game_setting.") + key + " " + shown(*it) + " is not a count from 0 to 2147483647");
  };
  count("click_reward", t.click_reward);
  count("shoot_times_fullvideo", t.shoot_times_fullvideo);
  count("close_red_fullvideo", t.close_red_fullvideo);

  if (auto it = setting.find("video_switch"); it != setting.end()) {
    std::vector<int> strategy;
    bool whole = it->is_array();
    // One bad entry refuses the whole list, so a partly read strategy is never applied. An empty
    // list is neither applied nor reported.
    if (whole)
      for (const auto& e : *it) {
        auto n = wholeNumber(e);
        if (!n) {
          whole = false;
          break;
        }
        strategy.push_back(*n);
      }
    if (!whole)
      t.refusals.push_back("game_setting.video_switch is not a list of 32-bit whole numbers");
    else if (!strategy.empty())
      t.video_switch = std::move(strategy);
  }
  return t;
}

void AdStrategy::applyTuning(AdStrategyRecord& d, const GameSettingTuning& t) {
  if (t.click_reward) d.cashWindowLimit = *t.click_reward;
  if (t.shoot_times_fullvideo) d.shotLimit = *t.shoot_times_fullvideo;
  if (t.close_red_fullvideo) d.declinedPacketLimit = *t.close_red_fullvideo;
  if (t.video_switch) {
    // A list of the same length keeps the cursor: at cursor 1, replacing {1, 0} with {0, 1}
    // continues at the new entry 1. A different length starts again from 0.
    if (static_cast<int>(t.video_switch->size()) != d.strategyLength) {
      d.strategyLength = static_cast<int>(t.video_switch->size());
      d.strategyCursor = 0;
    }
    d.strategy = *t.video_switch;
  }
}

void AdStrategy::applyGameSetting(const nlohmann::json& setting) {
  const GameSettingTuning tuning = readGameSetting(setting);
  for (const std::string& refusal : tuning.refusals) spdlog::error("{}; that setting stays as it was", refusal);
  applyTuning(record(), tuning);
  save();
}
