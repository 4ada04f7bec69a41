#include "wallet/CheckInStore.h"

#include "core/RecordStore.h"
#include "economy/PaidTiers.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

CheckInStore& CheckInStore::of(engine::Engine& engine) { return engine.services().get<CheckInStore>(); }

CheckInRecord CheckInStore::readData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  CheckInRecord d;
  d.Day = recordInt(j, "Day", d.Day);
  d.VideoNum = recordInt(j, "VideoNum");
  d.IsPass = recordInt(j, "IsPass");
  return d;
}

RecordJson CheckInStore::toJson(const CheckInRecord& d) {
  return {{"Day", d.Day}, {"VideoNum", d.VideoNum}, {"IsPass", d.IsPass}};
}

void CheckInStore::writeData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void CheckInStore::loading_Data() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readData(j); })) {
    myData = CheckInRecord{};
    writeData();
  }
}

void CheckInStore::DataUpdate() {
  myData.VideoNum = 0;
  if (myData.IsPass == 1 && myData.Day < MaxDay) {
    // The days with a check-in cash-out move on only once that cash-out was taken.
    int tier = myData.Day == day1 ? 0 : myData.Day == day2 ? 1 : myData.Day == day3 ? 2 : -1;
    if (tier < 0 || PaidTiers::of(engine_).getMyCashOutData(tier) == 1) {
      myData.Day += 1;
      myData.IsPass = 0;
    }
  }
  writeData();
}

bool CheckInStore::signinCompete() {
  myData.IsPass = 1;
  writeData();
  return true;
}
