/*
 * Produces a repeatable number sequence from a 64-bit seed. Every draw advances the same four-word
 * state through nextU64, so the order and number of calls decide all later results. Bounded
 * integers and floats go through below, which may use several draws; uniform01 and chance use
 * exactly one.
 */
#include "engine/Random.h"

#include <algorithm>

namespace engine {
namespace {

uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(uint64_t seed) { reseed(seed); }

void Random::reseed(uint64_t seed) {
  // The by-value seed is the running counter: each call advances it, so the four words differ and
  // the state can't be all zero, which would yield only zeros.
  for (auto& word : s_) word = splitmix64(seed);
}

uint64_t Random::nextU64() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  // Taken before s_[1] changes below; the order of these updates is part of the sequence.
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

uint32_t Random::nextU32() { return static_cast<uint32_t>(nextU64() >> 32); }

uint32_t Random::below(uint32_t bound) {
  uint64_t m = uint64_t{nextU32()} * bound;
  auto low = static_cast<uint32_t>(m);
  if (low < bound) {
    // This is 2^32 mod bound. For bound 6 it is 4, so a low half under 4 is redrawn; without that
    // some results would come up more often.
    const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    while (low < threshold) {
      m = uint64_t{nextU32()} * bound;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32);
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The 64-bit subtraction can't overflow: range(-2, 3) has span 5 and gives -2 to 2, and the
  // widest span, 4294967295, still fits uint32_t.
  const auto span = static_cast<uint32_t>(int64_t{maxExclusive} - minInclusive);
  return static_cast<int>(int64_t{minInclusive} + below(span));
}

float Random::value() {
  // 2^24 + 1 equally likely steps so that both 0 and 1 can come out.
  constexpr uint32_t steps = 1u << 24;
  return static_cast<float>(below(steps + 1)) / static_cast<float>(steps);
}

float Random::range(float minInclusive, float maxInclusive) {
  const double t = value();
  // In float, the width from -3e38 to 3e38 would overflow to infinity.
  const double v = double{minInclusive} + (double{maxInclusive} - double{minInclusive}) * t;
  const float lo = std::min(minInclusive, maxInclusive);
  const float hi = std::max(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(v), lo, hi);
}

double Random::uniform01() { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }

bool Random::chance(double p) { return uniform01() < p; }

}  // namespace engine
