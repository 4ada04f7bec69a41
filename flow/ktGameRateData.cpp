/*
 * Counts down to the moment to ask for a rating and keeps the count in the prefs. loading_UserData
 * must run first, because it sets prefs_ and writeData drops its work without it. DelRateNum then
 * takes one step per call and returns true when the prompt is due; after RateComplete it returns
 * false.
 */
#include "flow/ktGameRateData.h"

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

ktGameRateData& ktGameRateData::of(engine::Engine& engine) { return engine.services().get<ktGameRateData>(); }

RateData ktGameRateData::readData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  RateData d;
  d.delNum = recordInt(j, "delNum", d.delNum);
  d.isRate = recordInt(j, "isRate");
  return d;
}

RecordJson ktGameRateData::toJson(const RateData& d) {
  return {{"delNum", d.delNum}, {"isRate", d.isRate}};
}

void ktGameRateData::writeData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void ktGameRateData::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readData(j); })) {
    // When no record could be read, the defaults are stored at once, so the next start finds one.
    myData = RateData{};
    writeData();
  }
}

bool ktGameRateData::DelRateNum() {
  if (myData.isRate == 1) return false;
  // A count of 2 gives false and stores 1; the next call reaches 0, returns true and starts again
  // from kPromptEvery.
  if (--myData.delNum > 0) {
    writeData();
    return false;
  }
  myData.delNum = kPromptEvery;
  writeData();
  return true;
}

void ktGameRateData::RateComplete() {
  myData.isRate = 1;
  writeData();
}
