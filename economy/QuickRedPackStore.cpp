/*
 * Keeps the quick red packet allowance and its wait in one preference string. loading_UserData
 * must run first, because it sets prefs_; before that, changes stay in myData and are not written.
 * Each change after it rewrites the whole record.
 */
#include "economy/QuickRedPackStore.h"

#include <algorithm>

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

QuickRedPackStore& QuickRedPackStore::of(engine::Engine& engine) { return engine.services().get<QuickRedPackStore>(); }

QuickRedPackRecord QuickRedPackStore::readQuickRedPackData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  QuickRedPackRecord d;
  d.timeNum = recordInt(j, "timeNum", d.timeNum);
  d.PlayTime = recordFloat(j, "PlayTime", d.PlayTime);
  return d;
}

RecordJson QuickRedPackStore::toJson(const QuickRedPackRecord& d) {
  return {{"timeNum", d.timeNum}, {"PlayTime", jsonFloat(d.PlayTime)}};
}

void QuickRedPackStore::writeQuickRedPackData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void QuickRedPackStore::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readQuickRedPackData(j); })) {
    myData = QuickRedPackRecord{};
    writeQuickRedPackData();
  }
}

void QuickRedPackStore::DataUpdate() {
  // Counts up to 2 become 5 with no wait; 3 or more keep both count and wait.
  if (myData.timeNum <= 2) {
    myData.timeNum = 5;
    myData.PlayTime = 0.f;
  }
  writeQuickRedPackData();
}

bool QuickRedPackStore::userQuickRedPackTime() {
  // Only the count is checked here, not a wait still running.
  if (myData.timeNum <= 0) return false;
  --myData.timeNum;
  myData.PlayTime = kWaitSeconds;
  writeQuickRedPackData();
  return true;
}

void QuickRedPackStore::resetQuickRedPackTime() {
  myData.PlayTime = kWaitSeconds;
  writeQuickRedPackData();
}

void QuickRedPackStore::delQuickRedPack_waitTime(float seconds) {
  // Written this way round so that NaN is refused as well as 0 and negatives.
  if (!(seconds > 0.f)) return;
  myData.PlayTime = std::max(0.f, myData.PlayTime - seconds);
  writeQuickRedPackData();
}
