#pragma once
#include <cstdint>
#include <span>

namespace engine {

// Keeps overlapping sounds from clipping. SDL_mixer sums its channels and saturates, so a peak
// limiter after the mix would only scale an already clipped wave; instead every channel's volume
// takes one common scale, chosen so that the channels' peaks, summed at their volumes, stay under
// the ceiling. Sounds that stay under it together are left at their own volumes.
namespace limiter {

inline constexpr float kCeiling = 0.89f;  // about -1 dBFS
inline constexpr int kMaxVolume = 128;    // SDL_mixer's full channel volume

// The loudest sample of a clip, 0 to 1 of full scale.
float peakOf(std::span<const int16_t> samples);

// The scale (0 to 1) for channels whose peak times volume are `levels`.
float scaleFor(std::span<const float> levels, float ceiling = kCeiling);

// A channel's SDL volume for its gain (0 to 1) under `scale`: rounded when nothing is limited,
// rounded down when it is, so that the limited sum never crosses the ceiling.
int channelVolume(float gain, float scale);

}  // namespace limiter
}  // namespace engine
