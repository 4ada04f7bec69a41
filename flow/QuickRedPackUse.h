#pragma once

namespace engine {
class Engine;
}

// The top bar's use of the quick red packet and timed bonus allowances: a use spends one and
// starts the wait; time spent outside the game runs both waits down.
namespace quickRedPackUse {

constexpr float kQuickWaitSeconds = 180.f;

// Spends one quick red packet and starts its wait; false (nothing changed) when none is left.
bool use(engine::Engine& engine);
int left(engine::Engine& engine);
// Both waits run down by `seconds` (never below 0); the records are written.
void runDownWaits(engine::Engine& engine, float seconds);

}  // namespace quickRedPackUse
