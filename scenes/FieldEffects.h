#pragma once

namespace engine {
class Engine;
}

// The templates of the special bubbles' effects: the flame of FIRE, the burst of TRIPLE, the
// vine leaf of GROW, the wave of WATER, the colour ball's rainbow and the freed cub.
void registerFieldEffects(engine::Engine& engine, float bubbleSize);
