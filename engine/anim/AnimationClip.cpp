/*
 * Reads a clip at a given time, blending curve values between neighbouring keys and switching
 * pictures in steps; both lookups rely on entries added in time order.
 */
#include "engine/anim/AnimationClip.h"

namespace engine {

float AnimationClip::sample(Curve c, float t, float fallback) const {
  auto it = curves.find(c);
  if (it == curves.end() || it->second.empty()) return fallback;
  const auto& k = it->second;
  if (t <= k.front().time) return k.front().value;
  for (size_t i = 1; i < k.size(); ++i)
    if (t < k[i].time) {
      // Keys (0 s, 0) and (2 s, 10) at t = 0.5 give f = 0.25 and a value of 2.5.
      float span = k[i].time - k[i - 1].time;
      float f = span > 0 ? (t - k[i - 1].time) / span : 1.f;
      return k[i - 1].value + (k[i].value - k[i - 1].value) * f;
    }
  return k.back().value;
}

const std::string& AnimationClip::frameAt(float t) const {
  static const std::string none;
  const std::string* out = frames.empty() ? &none : &frames.front().second;
  for (const auto& [time, name] : frames)
    if (t >= time) out = &name;
  return *out;
}

}  // namespace engine
