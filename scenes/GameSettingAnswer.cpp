/*
 * Writes the body of the "gameSetting" question and reads its answer in stages. A bad envelope, a
 * nonzero code or missing data ends the reading with only the reason set, while a bad time still
 * lets the remote settings through.
 */
#include "scenes/GameSettingAnswer.h"

#include <variant>

#include "core/GameSettings.h"
#include "core/Names.h"
#include "economy/ServerAnswer.h"

namespace {

namespace field = names::wire::field;

// Seconds from 1970 up to the last second of year 9999: dates outside cannot be written.
constexpr int64_t kLastDateSecond = 253402300799;

}  // namespace

std::string gameSettingArgs(const GameSettings& settings) {
  nlohmann::ordered_json args;
  args[field::kGame] = settings.myPlatformData.game;
  args[field::kOs] = 0;
  args[field::kChannel] = names::wire::kChannel;
  return args.dump();
}

GameSettingAnswer readGameSettingAnswer(std::string_view text) {
  GameSettingAnswer out;
  auto envelope = readServerAnswer(text);
  if (const std::string* why = std::get_if<std::string>(&envelope)) {
    out.ignored = *why;
    return out;
  }
  const ServerAnswer& answer = std::get<ServerAnswer>(envelope);
  if (answer.code != 0) {
    out.ignored = "the server answered code " + std::to_string(answer.code);
    return out;
  }
  if (!answer.data.is_object()) {
    out.ignored = "the answer has no \"data\"";
    return out;
  }
  if (auto stamp = answer.data.find(field::kTimestamp); stamp != answer.data.end()) {
    // Unsigned values are compared as unsigned, since one above the int64 maximum could turn
    // negative if read as signed. Milliseconds are cut to whole seconds: 1700000000999 gives
    // 1700000000. Negative, fractional and text values go to badTime.
    if (stamp->is_number_integer() &&
        (stamp->is_number_unsigned() ? stamp->get<uint64_t>() / 1000 <= uint64_t(kLastDateSecond)
                                     : stamp->get<int64_t>() >= 0 && stamp->get<int64_t>() / 1000 <= kLastDateSecond))
      out.seconds = stamp->get<int64_t>() / 1000;
    else
      out.badTime = "the server time " + stamp->dump(-1, ' ', true, nlohmann::json::error_handler_t::replace).substr(0, 40) + " is not a usable time in milliseconds";
  }
  if (auto setting = answer.data.find(field::kGameSetting); setting != answer.data.end()) out.game_setting = *setting;
  return out;
}
