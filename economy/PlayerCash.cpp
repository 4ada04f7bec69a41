/*
 * Draws red packet amounts and applies them to the balance; addCash does not enforce the cap
 * itself, so capBalance has to be asked before it.
 */
#include <cmath>

#include "core/GameSettings.h"
#include "economy/CashTables.h"
#include "economy/Player.h"
#include "engine/Random.h"

float drawCash(const CashTable& table, float balance, engine::Random& random) {
  // The table works in cents: a draw of 250 becomes 2.5, and equal bounds skip the random draw.
  const CashDraw& d = table.forBalance(balance);
  if (d.high <= 0) return 0.f;
  int cents = d.low == d.high ? d.low : random.range(d.low, d.high + 1);
  return static_cast<float>(cents) / 100.f;
}

float Player::getCash() { return record().cash; }

void Player::addCash(float num) {
  if (!user_.loaded()) return;
  // Three decimals, in double precision; nearbyint rounds halves to even.
  double sum = static_cast<double>(live().cash) + static_cast<double>(num);
  live().cash = static_cast<float>(std::nearbyint(sum * 1000.0) / 1000.0);
  cashPower_ = 1;
  save();
}

int Player::getCashPower() { return cashPower_; }

float Player::capBalance(float number) {
  float cash = getCash();
  // At 999990 with power 1, a number of 20 would pass the cap, so the remaining 9 is returned.
  if (cash + static_cast<float>(cashPower_) * number > kBalanceCap) {
    cashPower_ = 1;
    float left = kBalanceCap - cash;
    return left > 0.f ? left : 0.f;
  }
  return number;
}

float Player::calculationCash(engine::Random& random) {
  cashPower_ = 1;
  if (!user_.loaded()) return 0.f;
  return drawCash(GameSettings::of(engine_).isSp ? redPackTableSp : redPackTable, live().cash, random);
}
