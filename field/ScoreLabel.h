#pragma once
#include "core/ItemColor.h"
#include "core/ItemTypes.h"
#include "core/Powerups.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

// The colour a bubble's points float up in: by its colour, kind and power-up, the first rule
// that fits (red or an extra bubble pink, yellow or triple gold, and so on; red otherwise).
engine::Color GetScoreColor(ItemColor color, ItemTypes type, Powerups power);

// Shows the points at a world point on the score canvas for a second, rising and fading.
void showPopupScore(engine::GameObject& canvas, int value, engine::Vec2 world, engine::Color color);
