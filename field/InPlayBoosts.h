#pragma once

namespace engine {
class Engine;
}

// What the boost buttons do to the level being played. Each answers whether it applied.

// The bubble waiting in the catapult becomes a colour ball: it matches any colour, pops with
// a group of two, and pops itself once it has landed. Refused without a ready bubble, for a
// bubble carrying a power-up, and for one that is a colour ball already.
bool applyColorBall(engine::Engine& engine);
// The aim line shows the long rebound from now until the boosts are reset; the catapult
// shows its highlight.
bool applyAimBoost(engine::Engine& engine);
// More moves for this level (the extra-moves boost gives 5).
bool addExtraMoves(engine::Engine& engine, int moves);
