#pragma once
#include <optional>

#include "engine/Math.h"

namespace engine {
class Engine;
}

// A player for headless runs. It aims with the aim line's own prediction: for each direction
// it asks the aim trace which bubble or ceiling cell the shot will reach, works out the cell the
// shot settles in, and plays the shot that pops or drops the most (freed cubs count extra).
class ShotBot {
 public:
  struct Choice {
    engine::Vec2 aim;      // the world point to release at
    int row = -1, col = -1;  // the cell it expects the shot to settle in
    int popped = 0, fallen = 0, cubs = 0;
  };
  std::optional<Choice> choose(engine::Engine& engine) const;
};
