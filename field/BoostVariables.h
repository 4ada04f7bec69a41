#pragma once

namespace engine {
class Engine;
}

// The in-play boosts that are switched on for the current level; one set per engine.
struct BoostVariables {
  static BoostVariables& of(engine::Engine& engine);

  bool AimBoost = false;
  bool ExtraSwitchBallsBoost = false;
  void ResetBoosts() {
    AimBoost = false;
    ExtraSwitchBallsBoost = false;
  }
};
