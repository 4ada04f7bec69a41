/*
 * Changes the allowance and wait fields directly in the stores' records and writes each record
 * straight after its change.
 */
#include "flow/QuickRedPackUse.h"

#include <algorithm>

#include "economy/ktGameFuliData.h"
#include "economy/ktGameQuickRedPackData.h"
#include "engine/Engine.h"

namespace quickRedPackUse {

bool use(engine::Engine& engine) {
  ktGameQuickRedPackData& store = ktGameQuickRedPackData::of(engine);
  if (store.myData.timeNum <= 0) return false;
  store.myData.timeNum -= 1;
  // The wait restarts at its full length whatever remained of it; only the allowance is checked
  // above.
  store.myData.PlayTime = kQuickWaitSeconds;
  store.writeQuickRedPackData();
  return true;
}

int left(engine::Engine& engine) { return ktGameQuickRedPackData::of(engine).myData.timeNum; }

void runDownWaits(engine::Engine& engine, float seconds) {
  // Written as a negation so that NaN is turned away too.
  if (!(seconds > 0)) return;  // a clock set back gives no time
  ktGameQuickRedPackData& quick = ktGameQuickRedPackData::of(engine);
  // With 180 seconds left, 200 seconds away give 0, not -20.
  quick.myData.PlayTime = std::max(0.f, quick.myData.PlayTime - seconds);
  quick.writeQuickRedPackData();
  ktGameFuliData& bonus = ktGameFuliData::of(engine);
  bonus.myData.PlayTime = std::max(0.f, bonus.myData.PlayTime - seconds);
  bonus.writeFuliData();
}

}  // namespace quickRedPackUse
