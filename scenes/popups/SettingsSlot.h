#pragma once
#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The settings panel inside the pause popup: its title and the sound and music switches.
engine::GameObject& buildSettingsSlot(engine::Engine& engine, engine::GameObject& parent, engine::Vec2 at,
                                      engine::Vec2 size);
