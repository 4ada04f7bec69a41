/*
 * Stores the remaining uses of the timed bonus and the seconds left to wait, and writes both after
 * each change. Spending a use and starting the wait are separate calls here, and neither checks
 * the other's value. Loading must come first, since writes are skipped while there is no store.
 */
#include "economy/ktGameFuliData.h"

#include <algorithm>

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

ktGameFuliData& ktGameFuliData::of(engine::Engine& engine) { return engine.services().get<ktGameFuliData>(); }

FuliData ktGameFuliData::readFuliData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  FuliData d;
  d.timeNum = recordInt(j, "timeNum", d.timeNum);
  d.PlayTime = recordFloat(j, "PlayTime", d.PlayTime);
  return d;
}

RecordJson ktGameFuliData::toJson(const FuliData& d) {
  return {{"timeNum", d.timeNum}, {"PlayTime", jsonFloat(d.PlayTime)}};
}

void ktGameFuliData::writeFuliData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void ktGameFuliData::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readFuliData(j); })) {
    myData = FuliData{};
    writeFuliData();
  }
}

void ktGameFuliData::DataUpdate() {
  // An allowance of 0, 1 or 2 goes back to 3 and its wait is cleared; with 3 or more, both the
  // count and a running wait carry over.
  if (myData.timeNum <= 2) {
    myData.timeNum = 3;
    myData.PlayTime = 0.f;
  }
  writeFuliData();
}

void ktGameFuliData::DelFuliTime() {
  if (myData.timeNum > 0) --myData.timeNum;
  writeFuliData();
}

void ktGameFuliData::resetFuliWaitTime() {
  myData.PlayTime = kWaitSeconds;
  writeFuliData();
}

void ktGameFuliData::delFuli_waitTime(float seconds) {
  // A clock set back (negative seconds) must not lengthen the wait.
  if (!(seconds > 0.f)) return;
  // A wait of 600 less 45 seconds leaves 555, while 30 less 45 stops at 0.
  myData.PlayTime = std::max(0.f, myData.PlayTime - seconds);
  writeFuliData();
}
