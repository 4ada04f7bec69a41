#pragma once

// Also the index of the stored boost counts.
enum class BoostType : int {
  ExtraSwitchBallsBoost = 0,
  ColorBallBoost = 1,
  AimBoost = 2,
};
