#pragma once
#include <cstdint>

namespace engine {

// Game time is scaled by timeScale; real (unscaled) time is not.
struct Time {
  double time = 0;           // game seconds since start
  double unscaledTime = 0;   // real seconds since start
  double fixedTime = 0;      // game time of the last fixed step
  float deltaTime = 0;       // game seconds of this frame (fixedDeltaTime inside fixed steps)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;  // caps the fixed-step catch-up after a long frame
  float timeScale = 1;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
