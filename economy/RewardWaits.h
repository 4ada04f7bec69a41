#pragma once
#include <optional>

#include "engine/Clock.h"

namespace engine {
class Engine;
}

// The waits of the timed bonus and the quick red pack run down by the time the game was away
// (from the stored exit time) and the time it has run since. Each second is counted once,
// however often this is called: the top bar calls it when it starts, the bonus window when it
// opens.
struct RewardWaits {
  static RewardWaits& of(engine::Engine& engine);

  // Subtracts the seconds not yet counted from both waits.
  static void catchUp(engine::Engine& engine);

  std::optional<engine::Clock::Seconds> countedUpTo;  // none before the first call of a run
};
