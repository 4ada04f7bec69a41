#pragma once

// The in-play boosts that are switched on for the current level.
struct BoostVariables {
  static inline bool AimBoost = false;
  static inline bool ExtraSwitchBallsBoost = false;
  static void ResetBoosts() {
    AimBoost = false;
    ExtraSwitchBallsBoost = false;
  }
};
