#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
class GameObject;
}  // namespace engine
class LevelController;

// What the game scene's builder hands to the level's read-outs, progress and sound.
struct LevelHudParts {
  LevelController* main = nullptr;
  engine::GameObject* backdrop = nullptr;        // the level's background picture
  engine::GameObject* launcherAnchor = nullptr;  // the launcher's turning anchor
  engine::GameObject* scoreCanvas = nullptr;     // "CanvasScore", where points float up
  const nlohmann::json* sceneFile = nullptr;     // resources/Scenes/game.json
};

// The level's HUD over the field (moves, level, score bar with its stars, the cubs target, the
// pause and sound switches, lives with their countdown, gems), the progress keeper, the screen
// fitting, the launcher's dressing and the music. The HUD keeps to the band above the field's
// ceiling and to the corner beside the launcher.
void buildLevelHud(engine::Scene& scene, const LevelHudParts& parts);
