/*
 * Measures clip peaks and finds one common scale that brings the summed levels down to a ceiling.
 */
#include "engine/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::limiter {

float peakOf(std::span<const int16_t> samples) {
  int peak = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return float(peak) / 32767.f;
}

float scaleFor(std::span<const float> levels, float ceiling) {
  float sum = 0;
  for (float l : levels) sum += std::max(0.f, l);
  return sum > ceiling ? ceiling / sum : 1.f;
}

int channelVolume(float gain, float scale) {
  const float g = std::clamp(gain, 0.f, 1.f) * kMaxVolume;
  if (scale >= 1.f) return int(g + 0.5f);
  // Rounding down keeps the sum from creeping back over the ceiling.
  return int(std::floor(g * std::clamp(scale, 0.f, 1.f)));
}

}  // namespace engine::limiter
