/*
 * Keeps the timed bonus's remaining uses and its running wait in memory, and writes the pair back
 * as one JSON record after each change. loading_UserData has to run first: it sets the store
 * pointer, and until then a change stays in memory only. Taking a use and restarting the wait are
 * separate calls, so a caller that wants both makes both.
 */
#include "economy/TimedBonusStore.h"

#include <algorithm>

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

TimedBonusStore& TimedBonusStore::of(engine::Engine& engine) { return engine.services().get<TimedBonusStore>(); }

TimedBonusRecord TimedBonusStore::readTimedBonusData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  TimedBonusRecord d;
  d.timeNum = recordInt(j, "timeNum", d.timeNum);
  d.PlayTime = recordFloat(j, "PlayTime", d.PlayTime);
  return d;
}

RecordJson TimedBonusStore::toJson(const TimedBonusRecord& d) {
  return {{"timeNum", d.timeNum}, {"PlayTime", jsonFloat(d.PlayTime)}};
}

void TimedBonusStore::writeTimedBonusData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void TimedBonusStore::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readTimedBonusData(j); })) {
    myData = TimedBonusRecord{};
    writeTimedBonusData();
  }
}

void TimedBonusStore::DataUpdate() {
  // Two uses left become 3 and the wait is cleared; with 3 or more, both values carry over.
  if (myData.timeNum <= 2) {
    myData.timeNum = 3;
    myData.PlayTime = 0.f;
  }
  writeTimedBonusData();
}

void TimedBonusStore::DelTimedBonusTime() {
  if (myData.timeNum > 0) --myData.timeNum;
  writeTimedBonusData();
}

void TimedBonusStore::resetTimedBonusWaitTime() {
  myData.PlayTime = kWaitSeconds;
  writeTimedBonusData();
}

// The negated test also turns away NaN, and returning early skips the write.
void TimedBonusStore::delTimedBonus_waitTime(float seconds) {
  // A clock set back (negative seconds) must not lengthen the wait.
  if (!(seconds > 0.f)) return;
  myData.PlayTime = std::max(0.f, myData.PlayTime - seconds);
  writeTimedBonusData();
}
