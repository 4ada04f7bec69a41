/*
 * Turns rows of the cash tables into amounts and changes the stored balance. The two calculation
 * methods pick a table by isSp and look it up with the current balance. They credit nothing: the
 * balance changes in addCash, which also writes the record. saveLineCash trims an amount to the
 * room left under the limit.
 */
#include <cmath>

#include "core/ktGameCommonData.h"
#include "economy/CashTables.h"
#include "economy/ktGameData.h"
#include "engine/Random.h"

namespace {

float draw(const CashTable& table, float cash, engine::Random& random) {
  const CashDraw& d = table.forBalance(cash);
  if (d.high <= 0) return 0.f;
  // The upper bound is passed as high + 1 so that high itself can be drawn; a draw of 37 cents
  // becomes 0.37.
  int cents = d.low == d.high ? d.low : random.range(d.low, d.high + 1);
  return static_cast<float>(cents) / 100.f;
}

}  // namespace

float ktGameData::getCash() { return record_ ? record_->cash : 0.f; }

void ktGameData::addCash(float num) {
  if (!record_) return;
  // Three decimals, in double precision; nearbyint rounds halves to even.
  double sum = static_cast<double>(record_->cash) + static_cast<double>(num);
  record_->cash = static_cast<float>(std::nearbyint(sum * 1000.0) / 1000.0);
  cashPower_ = 1;
  writeUserData();
}

int ktGameData::getCashPower() { return cashPower_; }

float ktGameData::saveLineCash(float number) {
  float cash = getCash();
  // With 999990 held and a power of 1, an amount of 20 would pass 999999, so 9 comes back; a full
  // balance gives 0.
  if (cash + static_cast<float>(cashPower_) * number > saveLife_cash) {
    cashPower_ = 1;
    float left = saveLife_cash - cash;
    return left > 0.f ? left : 0.f;
  }
  return number;
}

float ktGameData::calculationCash(engine::Random& random) {
  cashPower_ = 1;
  if (!record_) return 0.f;
  return draw(ktGameCommonData::of(engine_).isSp ? redPackTableSp : redPackTable, record_->cash, random);
}

float ktGameData::calculation_TurnTable_Cash(bool /*isMax*/, engine::Random& random) {
  cashPower_ = 1;
  if (!record_) return 0.f;
  return draw(ktGameCommonData::of(engine_).isSp ? turnTableTableSp : turnTableTable, record_->cash, random);
}
