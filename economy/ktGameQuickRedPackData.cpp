/*
 * Stores the remaining quick red packet uses together with the wait, and saves them as one JSON
 * object. Unlike a plain counter, spending a use also starts the wait, so both values reach the
 * store in a single write. The day rollover refills a low allowance, and elapsed time shortens the
 * wait.
 */
#include "economy/ktGameQuickRedPackData.h"

#include <algorithm>

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

ktGameQuickRedPackData& ktGameQuickRedPackData::of(engine::Engine& engine) { return engine.services().get<ktGameQuickRedPackData>(); }

QuickRedPackData ktGameQuickRedPackData::readQuickRedPackData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  QuickRedPackData d;
  d.timeNum = recordInt(j, "timeNum", d.timeNum);
  d.PlayTime = recordFloat(j, "PlayTime", d.PlayTime);
  return d;
}

RecordJson ktGameQuickRedPackData::toJson(const QuickRedPackData& d) {
  return {{"timeNum", d.timeNum}, {"PlayTime", jsonFloat(d.PlayTime)}};
}

void ktGameQuickRedPackData::writeQuickRedPackData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void ktGameQuickRedPackData::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readQuickRedPackData(j); })) {
    myData = QuickRedPackData{};
    writeQuickRedPackData();
  }
}

void ktGameQuickRedPackData::DataUpdate() {
  // A count of 2 becomes 5 with no wait, but 3 or 4 is kept as it is, along with any wait still
  // running.
  if (myData.timeNum <= 2) {
    myData.timeNum = 5;
    myData.PlayTime = 0.f;
  }
  writeQuickRedPackData();
}

bool ktGameQuickRedPackData::userQuickRedPackTime() {
  // Only the count decides here; PlayTime is not checked, so a caller that must respect the wait
  // has to read GetQuickRedPack_waitTime first.
  if (myData.timeNum <= 0) return false;
  --myData.timeNum;
  myData.PlayTime = kWaitSeconds;
  writeQuickRedPackData();
  return true;
}

void ktGameQuickRedPackData::resetQuickRedPackTime() {
  myData.PlayTime = kWaitSeconds;
  writeQuickRedPackData();
}

void ktGameQuickRedPackData::delQuickRedPack_waitTime(float seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // values.
  if (!(seconds > 0.f)) return;
  myData.PlayTime = std::max(0.f, myData.PlayTime - seconds);
  writeQuickRedPackData();
}
