#pragma once
#include <string>

namespace engine {
class Engine;
}

// The "game" scene: a level's field, launcher, borders and pots laid out from the scene values
// in resources/Scenes/game.json, and the bubble templates it copies.
void registerGameScene(engine::Engine& engine);

// Why the engine's last build of the game scene could not lay out a field (a missing or bad
// scene file or catalogue); empty when it could.
const std::string& gameSceneError(engine::Engine& engine);
