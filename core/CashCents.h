#pragma once
#include <cmath>
#include <cstdint>

// Dollars as whole cents, to the nearest cent: a tier of $0.53 (a float a little below 0.53)
// is 53 cents. The game and the server both count a tier's cents this way, so the amount the
// game signs is the amount the server lists. Not a finite amount of 0 or more: 0.
inline int64_t centsOf(double dollars) {
  if (!std::isfinite(dollars) || dollars <= 0 || dollars > 9.0e15) return 0;
  return std::llround(dollars * 100.0);
}
inline int64_t centsOf(float dollars) { return centsOf(static_cast<double>(dollars)); }
