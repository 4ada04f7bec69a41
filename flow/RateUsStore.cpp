#include "flow/RateUsStore.h"

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

RateUsStore& RateUsStore::of(engine::Engine& engine) { return engine.services().get<RateUsStore>(); }

RateUsRecord RateUsStore::readData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  RateUsRecord d;
  d.delNum = recordInt(j, "delNum", d.delNum);
  d.isRate = recordInt(j, "isRate");
  return d;
}

RecordJson RateUsStore::toJson(const RateUsRecord& d) {
  return {{"delNum", d.delNum}, {"isRate", d.isRate}};
}

void RateUsStore::writeData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void RateUsStore::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readData(j); })) {
    myData = RateUsRecord{};
    writeData();
  }
}

bool RateUsStore::DelRateNum() {
  if (myData.isRate == 1) return false;
  if (--myData.delNum > 0) {
    writeData();
    return false;
  }
  myData.delNum = kPromptEvery;
  writeData();
  return true;
}

void RateUsStore::RateComplete() {
  myData.isRate = 1;
  writeData();
}
