#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The work system in the level scene: the wallet button where the top bar sits (top right,
// above the field, below the popups) and the work canvas with its six windows above the level.
// Returns the windows' object, the work screen the level's popups wait for.
engine::GameObject& buildWorkCanvas(engine::Scene& scene);
