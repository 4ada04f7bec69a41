#pragma once
#include <vector>

// A curve through keys (time, value): flat at the first and last key, smooth through the ones
// between, and holding its end values outside the keys.
class FlightCurve {
 public:
  struct Key {
    float time, value;
  };
  explicit FlightCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

  float operator()(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    std::size_t i = 1;
    while (keys_[i].time < t) ++i;
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    const float span = b.time - a.time;
    const float u = (t - a.time) / span;
    const float ma = tangent(i - 1) * span, mb = tangent(i) * span;
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * ma + (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * mb;
  }

 private:
  float tangent(std::size_t i) const {
    if (i == 0 || i + 1 >= keys_.size()) return 0;
    const Key& p = keys_[i - 1];
    const Key& n = keys_[i + 1];
    return (n.value - p.value) / (n.time - p.time);
  }
  std::vector<Key> keys_;
};
