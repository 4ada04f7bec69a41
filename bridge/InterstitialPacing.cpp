#include "bridge/InterstitialPacing.h"

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

struct Field {
  const char* key;
  int InterstitialPacingRecord::*member;
};

// Stored key order.
constexpr Field fields[] = {
    {"now_Good_ADNum", &InterstitialPacingRecord::now_Good_ADNum},
    {"max_Good_ADNum", &InterstitialPacingRecord::max_Good_ADNum},
    {"now_PERFECT_ADNum", &InterstitialPacingRecord::now_PERFECT_ADNum},
    {"max_PERFECT_ADNum", &InterstitialPacingRecord::max_PERFECT_ADNum},
    {"now_PERFECT_in_ADNum", &InterstitialPacingRecord::now_PERFECT_in_ADNum},
    {"max_PERFECT_in_ADNum", &InterstitialPacingRecord::max_PERFECT_in_ADNum},
    {"now_Popo_ADNum", &InterstitialPacingRecord::now_Popo_ADNum},
    {"max_Popo_ADNum", &InterstitialPacingRecord::max_Popo_ADNum},
    {"now_Popo_in_ADNum", &InterstitialPacingRecord::now_Popo_in_ADNum},
    {"max_Popo_in_ADNum", &InterstitialPacingRecord::max_Popo_in_ADNum},
};

// An ad is due once more events than the maximum were counted; the count then keeps the
// surplus and the maximum takes its regular value.
bool due(int& now, int& max, int regularMax) {
  if (now <= max) return false;
  now -= max;
  max = regularMax;
  return true;
}

}  // namespace

InterstitialPacing& InterstitialPacing::of(engine::Engine& engine) { return engine.services().get<InterstitialPacing>(); }

InterstitialPacingRecord InterstitialPacing::readData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  InterstitialPacingRecord d;
  for (const auto& f : fields) d.*f.member = recordInt(j, f.key);
  return d;
}

RecordJson InterstitialPacing::toJson(const InterstitialPacingRecord& d) {
  RecordJson j = RecordJson::object();
  for (const auto& f : fields) j[f.key] = d.*f.member;
  return j;
}

void InterstitialPacing::writeData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void InterstitialPacing::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readData(j); })) {
    myData = InterstitialPacingRecord{};
    myData.max_Good_ADNum = 2;
    myData.max_PERFECT_ADNum = 1;
    myData.max_PERFECT_in_ADNum = 1;
    myData.max_Popo_ADNum = 1;
    myData.max_Popo_in_ADNum = 1;
    writeData();
  }
}

void InterstitialPacing::addShowGoodAD() {
  myData.now_Good_ADNum += 1;
  writeData();
}

bool InterstitialPacing::isShowGoodAD() {
  bool show = due(myData.now_Good_ADNum, myData.max_Good_ADNum, 2);
  writeData();
  return show;
}

void InterstitialPacing::addShowPERFECTAD() {
  myData.now_PERFECT_ADNum += 1;
  writeData();
}

bool InterstitialPacing::isShowPERFECTAD() {
  if (!due(myData.now_PERFECT_ADNum, myData.max_PERFECT_ADNum, 1)) return false;
  writeData();
  return true;
}

bool InterstitialPacing::isShowPERFECT_in_AD() {
  myData.now_PERFECT_in_ADNum += 1;
  if (!due(myData.now_PERFECT_in_ADNum, myData.max_PERFECT_in_ADNum, 1)) return false;
  writeData();
  return true;
}

void InterstitialPacing::addShowPopoAD() {
  myData.now_Popo_ADNum += 1;
  writeData();
}

bool InterstitialPacing::isShowPopoAD() {
  if (!due(myData.now_Popo_ADNum, myData.max_Popo_ADNum, 1)) return false;
  writeData();
  return true;
}

bool InterstitialPacing::isShowPopo_in_AD() {
  myData.now_Popo_in_ADNum += 1;
  if (!due(myData.now_Popo_in_ADNum, myData.max_Popo_in_ADNum, 1)) return false;
  writeData();
  return true;
}
