#include "server/GameSettingRules.h"

#include <algorithm>

namespace {

bool wholeNumberText(const std::string& s) {
  std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  return i < s.size() && s.size() - i <= 9 && std::all_of(s.begin() + i, s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool int32Number(const nlohmann::ordered_json& v) {
  return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX &&
         !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT32_MAX));
}

}  // namespace

std::optional<std::string> gameSettingProblem(const nlohmann::ordered_json& setting) {
  if (!setting.is_object()) return "the game settings must be a JSON object";
  for (const char* key : {"click_reward", "shoot_times_fullvideo", "close_red_fullvideo"}) {
    auto it = setting.find(key);
    if (it != setting.end() && !int32Number(*it)) return std::string("\"") + key + "\" must be a whole number";
  }
  if (auto it = setting.find("video_switch"); it != setting.end()) {
    if (!it->is_array()) return "\"video_switch\" must be an array";
    for (const auto& e : *it)
      if (!int32Number(e) && !(e.is_string() && wholeNumberText(e.get<std::string>())))
        return "every \"video_switch\" entry must be a whole number or its decimal text";
  }
  return std::nullopt;
}
