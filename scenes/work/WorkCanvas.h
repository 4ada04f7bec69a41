#pragma once

namespace engine {
class Scene;
}
class MenuManager;

// The work system in the level scene: the wallet button where the top bar sits (top right,
// above the field, below the popups) and the work canvas with its six windows above the level.
// The menu manager (when given) learns of the windows as the work screen it waits for.
void buildWorkCanvas(engine::Scene& scene, MenuManager* menus);
