#pragma once
#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

// The one seeded random source. xoshiro256** seeded through splitmix64, with every derived
// draw written out here, so a seed gives the same numbers with any compiler or standard library.
class Random {
 public:
  explicit Random(uint64_t seed);
  void reseed(uint64_t seed);

  uint64_t nextU64();
  uint32_t nextU32();

  // Integer in [minInclusive, maxExclusive), unbiased; minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  // Float in [0, 1], both ends included.
  float value();
  // Double in [0, 1).
  double uniform01();
  // True with probability p (never for p <= 0, always for p >= 1).
  bool chance(double p);

  template <class RandomIt>
  void shuffle(RandomIt first, RandomIt last) {
    auto n = last - first;
    for (decltype(n) i = n - 1; i > 0; --i) {
      auto j = static_cast<decltype(n)>(below(static_cast<uint32_t>(i + 1)));
      using std::swap;
      swap(first[i], first[j]);
    }
  }

  template <class Container>
  void shuffle(Container& c) {
    shuffle(std::begin(c), std::end(c));
  }

 private:
  // Uniform in [0, bound) for bound >= 1 (Lemire's multiply-and-reject).
  uint32_t below(uint32_t bound);

  uint64_t s_[4];
};

}  // namespace engine
