#pragma once

namespace engine {
class Animator;
class Engine;
class GameObject;
}  // namespace engine

// The templates of the special bubbles' effects: the flame of FIRE, the burst of TRIPLE, the
// vine leaf of GROW, the wave of WATER, the colour ball's rainbow and the freed cub.
void registerFieldEffects(engine::Engine& engine, float bubbleSize);

// The stir of the animal inside a cub bubble, played on the trigger "idle".
engine::Animator& addCubStir(engine::GameObject& animal);
