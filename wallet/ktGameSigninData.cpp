/*
 * Keeps the check-in record (day, video count and whether the day is done) and writes changes to
 * the preferences. signinCompete marks the day done, and a later DataUpdate moves to the next day
 * and clears the mark. loading_Data comes first, as it sets the prefs_ that writeData needs to
 * store anything.
 */
#include "wallet/ktGameSigninData.h"

#include "core/RecordStore.h"
#include "economy/ktGameTixianData.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

ktGameSigninData& ktGameSigninData::of(engine::Engine& engine) { return engine.services().get<ktGameSigninData>(); }

SigninData ktGameSigninData::readData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  SigninData d;
  d.Day = recordInt(j, "Day", d.Day);
  d.VideoNum = recordInt(j, "VideoNum");
  d.IsPass = recordInt(j, "IsPass");
  return d;
}

RecordJson ktGameSigninData::toJson(const SigninData& d) {
  return {{"Day", d.Day}, {"VideoNum", d.VideoNum}, {"IsPass", d.IsPass}};
}

void ktGameSigninData::writeData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void ktGameSigninData::loading_Data() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  // When no record can be read, the defaults are taken and stored at once.
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readData(j); })) {
    myData = SigninData{};
    writeData();
  }
}

void ktGameSigninData::DataUpdate() {
  myData.VideoNum = 0;
  // A day not yet done stays the same, and the count stops at MaxDay.
  if (myData.IsPass == 1 && myData.Day < MaxDay) {
    // The days with a check-in cash-out move on only once that cash-out was taken.
    int tier = myData.Day == day1 ? 0 : myData.Day == day2 ? 1 : myData.Day == day3 ? 2 : -1;
    if (tier < 0 || ktGameTixianData::of(engine_).getMyTixianData(tier) == 1) {
      myData.Day += 1;
      myData.IsPass = 0;
    }
  }
  writeData();
}

bool ktGameSigninData::signinCompete() {
  myData.IsPass = 1;
  writeData();
  return true;
}
