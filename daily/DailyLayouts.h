#pragma once
#include <nlohmann/json.hpp>

#include "engine/Math.h"

#include "flow/PopupLayouts.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class SigninWindow;
class NewcomerMissionsWindow;
class LuckyWheelWindow;

// One builder per daily window; `table` is the windows' layout data (Daily/windows).
SigninWindow& buildSigninWindow(PopupScene& s, const nlohmann::json& table);
NewcomerMissionsWindow& buildNewPlayerGift(PopupScene& s);
LuckyWheelWindow& buildWheelWindow(PopupScene& s, const nlohmann::json& table);

namespace dailyui {
// Draws the daily windows between the level list and the pre-level popup; the cash window
// and the tips stay above them.
constexpr int kOrder = 175;
// A horizontal fill bar on its track.
engine::Image& bar(engine::GameObject& parent, const char* name, engine::Vec2 at, engine::Vec2 size);
}  // namespace dailyui
