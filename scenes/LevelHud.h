#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine
class mainscript;

// What the game scene's builder hands to the level's read-outs, progress and sound.
struct LevelHudParts {
  mainscript* main = nullptr;
};

// The level scene's progress keeper (lives, gems, levels) and its music.
void buildLevelHud(engine::Scene& scene, const LevelHudParts& parts);
