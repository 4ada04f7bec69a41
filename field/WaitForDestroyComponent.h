#pragma once
#include "engine/Component.h"

// Marks a bubble that a power-up has scheduled for removal; a turn ends only when none is left.
class WaitForDestroyComponent : public engine::Component {
 public:
  struct Shared {
    int live = 0;
  };
  // Markers on live bubbles of the engine's running scene.
  static int live(engine::Engine& engine);
  void onEnable() override;
  void onDisable() override;
};
