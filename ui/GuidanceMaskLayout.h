#pragma once

namespace engine {
class Scene;
}

// The guidance mask over everything but the tips, with its targets from "Guidance/targets".
// Built last: its targets are the other canvases' controls.
void buildGuidanceMask(engine::Scene& scene);
