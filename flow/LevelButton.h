#pragma once
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class Level;

// A button of a level list, named "Level" + number: a bubble with the level's number, a lock
// while the level is locked, and the level's stars beneath it. A click chooses the level.
Level& addLevelButton(engine::GameObject& parent, int number, engine::Vec2 position);
