/*
 * Checks the random generator in two ways: exact outputs for known seeds, and statistical
 * properties over many draws. The statistical tests sort draws into buckets and compare the counts
 * with the expected shares, through chiSquare or a tolerance. Each generator gets a fixed seed, so
 * a threshold that passes once does not fail by chance on a later run. Draws advance the state of
 * their generator, so adding or reordering calls inside a loop changes what the later calls
 * return.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <numeric>
#include <vector>

using engine::Random;

namespace {

// Pearson's statistic of observed counts against equal expected counts.
double chiSquare(const std::vector<int>& counts) {
  // The 0.0 makes accumulate add in double. The counts must not be empty or sum to zero, because
  // expected is a divisor below.
  const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
  const double expected = total / static_cast<double>(counts.size());
  double chi = 0;
  for (int c : counts) chi += (c - expected) * (c - expected) / expected;
  return chi;
}

}  // namespace

// Pinned outputs: the numbers of a seed must not change with compiler, library or platform,
// or recorded games stop replaying.
TEST(RandomTest, SeedGivesPinnedSequence) {
  Random r(42);
  EXPECT_EQ(r.nextU64(), 0x15780b2e0c2ec716ULL);
  EXPECT_EQ(r.nextU64(), 0x6104d9866d113a7eULL);
  EXPECT_EQ(r.nextU64(), 0xae17533239e499a1ULL);
  EXPECT_EQ(r.nextU64(), 0xecb8ad4703b360a1ULL);

  // Back to the first output, so these draws can be checked by hand: 0x1578... is about 0.084 of
  // 2^64, which scaled to a span of 100 gives 8, and -50 + 8 = -42.
  r.reseed(42);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(r.range(-50, 50));
  EXPECT_EQ(draws, (std::vector<int>{-42, -13, 18, 42, 49, 26, 21, 35}));

  Random other(0);
  EXPECT_EQ(other.nextU64(), 0x99ec5f36cb75f2b4ULL);
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
  Random a(7), b(7), c(8);
  std::vector<uint32_t> first, second, third;
  for (int i = 0; i < 100; ++i) {
    first.push_back(a.nextU32());
    second.push_back(b.nextU32());
    third.push_back(c.nextU32());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
  a.reseed(7);
  for (uint32_t expected : first) ASSERT_EQ(a.nextU32(), expected);
}

TEST(RandomTest, IntRangeStaysInBounds) {
  struct Case {
    int min, max, lowest, highest;
  };
  // The upper bound is exclusive, so 0..10 ends at 9. An empty span (5, 5) or a reversed one (9,
  // 3) yields min.
  const Case cases[] = {
      {0, 10, 0, 9},          {-5, 5, -5, 4},       {-10, -3, -10, -4},
      {4, 5, 4, 4},           {5, 5, 5, 5},         {9, 3, 9, 9},
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
  };
  Random r(1);
  for (const Case& c : cases) {
    int lo = INT_MAX, hi = INT_MIN;
    for (int i = 0; i < 20000; ++i) {
      const int v = r.range(c.min, c.max);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_GE(lo, c.lowest) << c.min << ".." << c.max;
    EXPECT_LE(hi, c.highest) << c.min << ".." << c.max;
    // Only a small span is sure enough to hit both ends in 20000 draws. The subtraction is widened
    // because INT_MAX - 1 minus INT_MIN overflows an int.
    if (c.highest - static_cast<long long>(c.lowest) < 100) {
      EXPECT_EQ(lo, c.lowest) << c.min << ".." << c.max;
      EXPECT_EQ(hi, c.highest) << c.min << ".." << c.max;
    }
  }
}

// A span of 3 * 2^30: with a plain modulo of a 32-bit draw the lowest third would come up
// half of the time.
TEST(RandomTest, IntRangeIsUnbiasedForHugeSpans) {
  Random r(3);
  const int min = INT_MIN;
  // Worked out in 64 bits since 3 * 2^30 does not fit an int; the sum, 2^30, does.
  const int max = static_cast<int>(int64_t{INT_MIN} + 3 * (int64_t{1} << 30));
  const int firstThirdEnd = INT_MIN + (1 << 30);
  int low = 0;
  const int n = 60000;
  for (int i = 0; i < n; ++i)
    if (r.range(min, max) < firstThirdEnd) ++low;
  // The standard deviation of this share is about 0.002, so 0.01 leaves room for noise yet is far
  // from a biased one half.
  EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3.0, 0.01);
}

TEST(RandomTest, DrawsAreRoughlyUniform) {
  Random r(2024);
  std::vector<int> ints(10), values(10), doubles(10);
  for (int i = 0; i < 100000; ++i) {
    ++ints[r.range(0, 10)];
    // value() may return exactly 1, which would index slot 10, hence the clamp to 9. uniform01()
    // stays below 1 and needs none.
    ++values[std::min(9, static_cast<int>(r.value() * 10))];
    ++doubles[static_cast<int>(r.uniform01() * 10)];
  }
  // 9 degrees of freedom: 40 is far in the tail (p < 1e-5), the seed is fixed.
  EXPECT_LT(chiSquare(ints), 40.0);
  EXPECT_LT(chiSquare(values), 40.0);
  EXPECT_LT(chiSquare(doubles), 40.0);
}

TEST(RandomTest, FloatDrawsStayInBounds) {
  Random r(5);
  for (int i = 0; i < 20000; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const double u = r.uniform01();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const float f = r.range(-2.5f, 7.25f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 7.25f);
    // The span, 6.8e38, is beyond the largest float, so max - min taken in float would be infinite
    // and the result out of bounds.
    const float wide = r.range(-3.4e38f, 3.4e38f);
    ASSERT_GE(wide, -3.4e38f);
    ASSERT_LE(wide, 3.4e38f);
  }
  EXPECT_EQ(r.range(3.5f, 3.5f), 3.5f);
}

TEST(RandomTest, ChanceFollowsProbability) {
  Random r(11);
  int never = 0, always = 0, quarter = 0;
  const int n = 40000;
  for (int i = 0; i < n; ++i) {
    never += r.chance(0.0);
    always += r.chance(1.0);
    quarter += r.chance(0.25);
  }
  // The two extremes must be exact, with no stray hit or miss in 40000 draws; only the middle case
  // gets a tolerance.
  EXPECT_EQ(never, 0);
  EXPECT_EQ(always, n);
  EXPECT_NEAR(static_cast<double>(quarter) / n, 0.25, 0.01);
}

// Every order of three items equally often; the classic off-by-one shuffles fail this.
TEST(RandomTest, ShuffleIsAFairPermutation) {
  Random r(9);
  std::map<std::array<int, 3>, int> seen;
  for (int i = 0; i < 60000; ++i) {
    std::array<int, 3> a{1, 2, 3};
    r.shuffle(a);
    ++seen[a];
  }
  // Must come before chiSquare: an order that never came up has no map entry, so the statistic
  // would not notice it.
  ASSERT_EQ(seen.size(), 6u);
  std::vector<int> counts;
  for (const auto& [order, count] : seen) counts.push_back(count);
  EXPECT_LT(chiSquare(counts), 30.0);  // 5 degrees of freedom

  std::vector<int> v(50), w(50);
  std::iota(v.begin(), v.end(), 0);
  w = v;
  Random a(4), b(4);
  // The iterator and container forms must use the same draws in the same way, so equal seeds give
  // equal orders.
  a.shuffle(v.begin(), v.end());
  b.shuffle(w);
  EXPECT_EQ(v, w);
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(50);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(sorted, expected);
}
