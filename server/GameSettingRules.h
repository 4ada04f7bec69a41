#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// What is wrong with a remote game-settings object, or nothing. The ad-tuning keys the game
// reads must be whole numbers from 0 up; other keys pass through untouched.
std::optional<std::string> gameSettingProblem(const nlohmann::ordered_json& setting);
