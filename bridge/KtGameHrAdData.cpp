/*
 * Keeps five pairs of event counters that decide when an interstitial is due, and stores them as
 * one JSON record under Key. loading_UserData fills myData and sets the prefs pointer; before
 * that, writeData does nothing and counts change in memory only. Three pairs are counted by an add
 * method and tested by a separate isShow method, while the two "_in_" pairs count and test in one
 * call. The tests go through due, which changes the counters when it answers true, so asking twice
 * can give two different answers.
 */
#include "bridge/KtGameHrAdData.h"

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

struct Field {
  const char* key;
  int PlayHRAd_Data::*member;
};

// Stored key order.
constexpr Field fields[] = {
    {"now_Good_ADNum", &PlayHRAd_Data::now_Good_ADNum},
    {"max_Good_ADNum", &PlayHRAd_Data::max_Good_ADNum},
    {"now_PERFECT_ADNum", &PlayHRAd_Data::now_PERFECT_ADNum},
    {"max_PERFECT_ADNum", &PlayHRAd_Data::max_PERFECT_ADNum},
    {"now_PERFECT_in_ADNum", &PlayHRAd_Data::now_PERFECT_in_ADNum},
    {"max_PERFECT_in_ADNum", &PlayHRAd_Data::max_PERFECT_in_ADNum},
    {"now_Popo_ADNum", &PlayHRAd_Data::now_Popo_ADNum},
    {"max_Popo_ADNum", &PlayHRAd_Data::max_Popo_ADNum},
    {"now_Popo_in_ADNum", &PlayHRAd_Data::now_Popo_in_ADNum},
    {"max_Popo_in_ADNum", &PlayHRAd_Data::max_Popo_in_ADNum},
};

// An ad is due once more events than the maximum were counted; the count then keeps the
// surplus and the maximum takes its regular value.
bool due(int& now, int& max, int regularMax) {
  // With now 3 and max 2 the ad is due and now becomes 1; with now 2 nothing changes.
  if (now <= max) return false;
  now -= max;
  max = regularMax;
  return true;
}

}  // namespace

KtGameHrAdData& KtGameHrAdData::of(engine::Engine& engine) { return engine.services().get<KtGameHrAdData>(); }

PlayHRAd_Data KtGameHrAdData::readData(const RecordJson& j) {
  // Called only for its throw: a record that is not an object ends up as the defaults in
  // loading_UserData.
  recordObject(j, Key.c_str());
  PlayHRAd_Data d;
  // A missing key reads as 0, not as the 1 that the now_ members start from in the struct.
  for (const auto& f : fields) d.*f.member = recordInt(j, f.key);
  return d;
}

RecordJson KtGameHrAdData::toJson(const PlayHRAd_Data& d) {
  RecordJson j = RecordJson::object();
  for (const auto& f : fields) j[f.key] = d.*f.member;
  return j;
}

void KtGameHrAdData::writeData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void KtGameHrAdData::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readData(j); })) {
    // The now_ counters start at 1, so a maximum of 1 makes the first event due (2 > 1) and a
    // maximum of 2 the second (3 > 2).
    myData = PlayHRAd_Data{};
    myData.max_Good_ADNum = 2;
    myData.max_PERFECT_ADNum = 1;
    myData.max_PERFECT_in_ADNum = 1;
    myData.max_Popo_ADNum = 1;
    myData.max_Popo_in_ADNum = 1;
    writeData();
  }
}

void KtGameHrAdData::addShowGoodAD() {
  myData.now_Good_ADNum += 1;
  writeData();
}

bool KtGameHrAdData::isShowGoodAD() {
  bool show = due(myData.now_Good_ADNum, myData.max_Good_ADNum, 2);
  writeData();
  return show;
}

void KtGameHrAdData::addShowPERFECTAD() {
  myData.now_PERFECT_ADNum += 1;
  writeData();
}

bool KtGameHrAdData::isShowPERFECTAD() {
  if (!due(myData.now_PERFECT_ADNum, myData.max_PERFECT_ADNum, 1)) return false;
  writeData();
  return true;
}

bool KtGameHrAdData::isShowPERFECT_in_AD() {
  myData.now_PERFECT_in_ADNum += 1;
  if (!due(myData.now_PERFECT_in_ADNum, myData.max_PERFECT_in_ADNum, 1)) return false;
  writeData();
  return true;
}

void KtGameHrAdData::addShowPopoAD() {
  myData.now_Popo_ADNum += 1;
  writeData();
}

bool KtGameHrAdData::isShowPopoAD() {
  if (!due(myData.now_Popo_ADNum, myData.max_Popo_ADNum, 1)) return false;
  writeData();
  return true;
}

bool KtGameHrAdData::isShowPopo_in_AD() {
  myData.now_Popo_in_ADNum += 1;
  if (!due(myData.now_Popo_in_ADNum, myData.max_Popo_in_ADNum, 1)) return false;
  writeData();
  return true;
}
