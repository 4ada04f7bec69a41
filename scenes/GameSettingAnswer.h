#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// What the loading scene takes from the answer to its "gameSetting" request: the server's time
// and the remote ad tuning, each when present and usable.
struct GameSettingAnswer {
  std::string ignored;             // not empty: the whole answer is ignored, and why
  std::optional<int64_t> seconds;  // the server time in whole seconds since 1970 ("timestemp" / 1000)
  std::string badTime;             // not empty: a "timestemp" that is no usable time, and why
  std::optional<nlohmann::json> game_setting;  // for AdStrategy::applyGameSetting
};

struct GameSettings;

// The request's body: the game, the platform and the channel.
std::string gameSettingArgs(const GameSettings& settings);

// Reads the answer text. Pure.
GameSettingAnswer readGameSettingAnswer(std::string_view text);
