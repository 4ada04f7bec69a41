#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

// A stand-in for an authored animation: keyed curves over time (linear between keys) for a
// pose offset, scale, rotation and alpha, and picture frames.
struct AnimationClip {
  enum class Curve { OffsetX, OffsetY, ScaleX, ScaleY, Rotation, Alpha };
  struct Key {
    float time;
    float value;
  };
  float duration = 1;
  bool loop = false;
  std::map<Curve, std::vector<Key>> curves;
  std::vector<std::pair<float, std::string>> frames;  // (from time, picture), in time order

  AnimationClip& key(Curve c, float time, float value) {
    auto& keys = curves[c];
    keys.push_back({time, value});
    return *this;
  }
  AnimationClip& frame(float time, std::string picture) {
    frames.emplace_back(time, std::move(picture));
    return *this;
  }
  bool has(Curve c) const { return curves.count(c) > 0; }
  // The curve's value at time t (held before the first and after the last key).
  float sample(Curve c, float t, float fallback) const;
  // The picture at time t; empty when the clip has no frames.
  const std::string& frameAt(float t) const;
};

}  // namespace engine
