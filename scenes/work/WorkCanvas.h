#pragma once

namespace engine {
class Scene;
}

// The work system in the level scene: the wallet button where the top bar sits (top right,
// above the field, below the popups) and the work canvas with its six windows above the level.
void buildWorkCanvas(engine::Scene& scene);
