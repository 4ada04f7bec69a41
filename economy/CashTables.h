#pragma once
#include <array>

namespace engine {
class Random;
}

// Reward amounts by balance bracket, in cents: a draw is uniform over [low, high], both included.
// The brackets are c < 80, c < 90, c < 95, c < 99 and c >= 99 dollars.
struct CashDraw {
  int low = 0;
  int high = 0;
};

struct CashTable {
  std::array<CashDraw, 5> brackets;

  // The bracket of a balance, compared as floats.
  const CashDraw& forBalance(float cash) const {
    if (cash < 80.f) return brackets[0];
    if (cash < 90.f) return brackets[1];
    if (cash < 95.f) return brackets[2];
    if (cash < 99.f) return brackets[3];
    return brackets[4];
  }
};

// An amount in dollars drawn from the bracket of `balance`; 0 where the bracket pays nothing.
float drawCash(const CashTable& table, float balance, engine::Random& random);

// Red packets; the reduced tables are those of the isSp build.
inline constexpr CashTable redPackTable{{{{80, 140}, {10, 50}, {1, 1}, {1, 1}, {1, 1}}}};
inline constexpr CashTable redPackTableSp{{{{8, 20}, {5, 15}, {1, 10}, {1, 1}, {0, 0}}}};
// Lucky-wheel and timed-bonus prizes.
inline constexpr CashTable wheelTable{{{{100, 200}, {80, 120}, {5, 10}, {1, 1}, {0, 0}}}};
inline constexpr CashTable wheelTableSp{{{{8, 20}, {5, 15}, {1, 10}, {1, 1}, {0, 0}}}};
