#include "economy/MissionActivity.h"

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

MissionActivity& MissionActivity::of(engine::Engine& engine) { return engine.services().get<MissionActivity>(); }

std::vector<MissionDay> MissionActivity::readDay_MissionDatas(const RecordJson& j) {
  std::vector<MissionDay> days;
  for (const auto& e : recordArray(j, Key.c_str())) {
    recordObject(e, "mission day");
    MissionDay d;
    d.timedBonus = recordInt(e, "fuli");
    d.tiaozhan = recordInt(e, "tiaozhan");
    d.shipin = recordInt(e, "shipin");
    d.zuanpan = recordInt(e, "zuanpan");
    d.linghongbao = recordInt(e, "linghongbao");
    days.push_back(d);
  }
  return days;
}

RecordJson MissionActivity::toJson(const std::vector<MissionDay>& days) {
  RecordJson j = RecordJson::array();
  for (const auto& d : days)
    j.push_back({{"fuli", d.timedBonus},
                 {"tiaozhan", d.tiaozhan},
                 {"shipin", d.shipin},
                 {"zuanpan", d.zuanpan},
                 {"linghongbao", d.linghongbao}});
  return j;
}

void MissionActivity::writeDay_MissionDatas() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void MissionActivity::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readDay_MissionDatas(j); })) {
    myData.clear();
    writeDay_MissionDatas();
  }
}

void MissionActivity::DataUpdate() {
  myData.push_back(MissionDay{});
  writeDay_MissionDatas();
}

int* MissionActivity::counter(MissionDay& d, const std::string& type) {
  if (type == "tiaozhan") return &d.tiaozhan;
  if (type == "shipin") return &d.shipin;
  if (type == "zuanpan") return &d.zuanpan;
  if (type == "fuli") return &d.timedBonus;
  if (type == "linghongbao") return &d.linghongbao;
  return nullptr;
}

void MissionActivity::addDay_MissionData(const std::string& type) {
  if (myData.empty()) myData.push_back(MissionDay{});
  if (int* c = counter(myData.back(), type)) *c += 1;
  writeDay_MissionDatas();
}

int MissionActivity::GetDay_MissionData(int day, const std::string& type) {
  if (day < 0 || day >= static_cast<int>(myData.size())) return 0;
  int* c = counter(myData[static_cast<std::size_t>(day)], type);
  return c ? *c : 0;
}
