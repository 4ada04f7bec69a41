#pragma once
#include <functional>

#include "core/CallBack.h"
#include "engine/Math.h"

namespace engine {
class Engine;
}

// The top bar's cash label, as the cash window needs it: where its packets fly to and how the
// label shows the amount rising. The top bar fills these in while it is shown; while they are
// empty the packets fly to the label's place at the top of the screen and no rise shows.
struct TopCashLabel {
  static TopCashLabel& of(engine::Engine& engine);
  std::function<engine::Vec2()> worldPosition;
  CallBack<float> ShowTopCashUI2;
  // A red-packet bubble's tiny credit reached the label: one rise for a run of them.
  CallBack<float> tick;
};
