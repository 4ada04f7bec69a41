#pragma once
#include "engine/Component.h"

// Marks a bubble that a power-up has scheduled for removal; a turn ends only when none is left.
class WaitForDestroyComponent : public engine::Component {
 public:
  // Markers on live bubbles of the running scene.
  static int live() { return live_; }
  void onEnable() override { ++live_; }
  void onDisable() override { --live_; }

 private:
  static inline int live_ = 0;
};
