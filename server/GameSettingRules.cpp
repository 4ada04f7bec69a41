/*
 * Checks game settings and returns the first problem as text, or nothing when they are usable.
 * Only the keys named here are looked at: a missing one passes, and others are ignored.
 */
#include "server/GameSettingRules.h"

#include <algorithm>

namespace {

// Counts and flags of the ad tuning: whole numbers from 0 up to the client's int range.
bool countText(const std::string& s) {
  // Nine digits reach at most 999999999, below INT32_MAX, so the text needs no conversion to be in
  // range.
  return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool countNumber(const nlohmann::ordered_json& v) {
  // Unsigned values are compared as uint64_t, since a very large one read as int64_t could turn
  // negative.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
  return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= INT32_MAX;
}

}  // namespace

std::optional<std::string> gameSettingProblem(const nlohmann::ordered_json& setting) {
  if (!setting.is_object()) return "the game settings must be a JSON object";
  for (const char* key : {"click_reward", "shoot_times_fullvideo", "close_red_fullvideo"}) {
    auto it = setting.find(key);
    if (it != setting.end() && !countNumber(*it))
      return std::string("\"") + key + "\" must be a whole number from 0 to " + std::to_string(INT32_MAX);
  }
  if (auto it = setting.find("video_switch"); it != setting.end()) {
    if (!it->is_array()) return "\"video_switch\" must be an array";
    for (const auto& e : *it)
      if (!countNumber(e) && !(e.is_string() && countText(e.get<std::string>())))
        return "every \"video_switch\" entry must be a whole number from 0 up, or its decimal text";
  }
  return std::nullopt;
}
