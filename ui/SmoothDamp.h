#pragma once
#include <algorithm>

// Moves `current` toward `target` like a critically damped spring that settles in about
// `smoothTime` seconds, never overshooting; `velocity` carries over between frames.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float factor = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * factor;
  float out = target + (change + temp) * factor;
  if ((target - current > 0.f) == (out > target)) {
    out = target;
    velocity = 0.f;
  }
  return out;
}

// The timed shrink: from `from` to `to` linearly over `duration` seconds, exactly `to` at the end.
inline float shrinkAt(float from, float to, float elapsed, float duration) {
  if (duration <= 0 || elapsed >= duration) return to;
  return from + (to - from) * (elapsed / duration);
}
