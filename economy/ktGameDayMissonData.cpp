/*
 * Keeps a growing list of per-day activity counters and stores it as one JSON array. Loading
 * remembers the preference store, and until then writes do nothing. DataUpdate opens a new day at
 * the end of the list, addDay_MissonData counts on that last day, and GetDay_MissonData can look
 * back at earlier ones by index. Both go through counter to turn a type name into a field.
 */
#include "economy/ktGameDayMissonData.h"

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

ktGameDayMissonData& ktGameDayMissonData::of(engine::Engine& engine) { return engine.services().get<ktGameDayMissonData>(); }

std::vector<Day_MissonData> ktGameDayMissonData::readDay_MissonDatas(const RecordJson& j) {
  std::vector<Day_MissonData> days;
  for (const auto& e : recordArray(j, Key.c_str())) {
    recordObject(e, "mission day");
    Day_MissonData d;
    // These key names must match the ones in toJson, or saved counts would not be found again.
    d.fuli = recordInt(e, "fuli");
    d.tiaozhan = recordInt(e, "tiaozhan");
    d.shipin = recordInt(e, "shipin");
    d.zuanpan = recordInt(e, "zuanpan");
    d.linghongbao = recordInt(e, "linghongbao");
    days.push_back(d);
  }
  return days;
}

RecordJson ktGameDayMissonData::toJson(const std::vector<Day_MissonData>& days) {
  RecordJson j = RecordJson::array();
  for (const auto& d : days)
    j.push_back({{"fuli", d.fuli},
                 {"tiaozhan", d.tiaozhan},
                 {"shipin", d.shipin},
                 {"zuanpan", d.zuanpan},
                 {"linghongbao", d.linghongbao}});
  return j;
}

void ktGameDayMissonData::writeDay_MissonDatas() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void ktGameDayMissonData::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readDay_MissonDatas(j); })) {
    myData.clear();
    writeDay_MissonDatas();
  }
}

void ktGameDayMissonData::DataUpdate() {
  // Earlier days stay in the list, because a day's number is its index; removing one would shift
  // the days after it.
  myData.push_back(Day_MissonData{});
  writeDay_MissonDatas();
}

// The pointer leads into the caller's element, so it must be used before the list grows again. An
// unknown name gives nullptr.
int* ktGameDayMissonData::counter(Day_MissonData& d, const std::string& type) {
  if (type == "tiaozhan") return &d.tiaozhan;
  if (type == "shipin") return &d.shipin;
  if (type == "zuanpan") return &d.zuanpan;
  if (type == "fuli") return &d.fuli;
  if (type == "linghongbao") return &d.linghongbao;
  return nullptr;
}

void ktGameDayMissonData::addDay_MissonData(const std::string& type) {
  // With no day yet, the first activity opens day 0, and the next DataUpdate then opens day 1.
  if (myData.empty()) myData.push_back(Day_MissonData{});
  if (int* c = counter(myData.back(), type)) *c += 1;
  writeDay_MissonDatas();
}

int ktGameDayMissonData::GetDay_MissonData(int day, const std::string& type) {
  // The range check comes before the cast and the indexing: with two days stored, day 2 and day -1
  // both give 0.
  if (day < 0 || day >= static_cast<int>(myData.size())) return 0;
  int* c = counter(myData[static_cast<std::size_t>(day)], type);
  return c ? *c : 0;
}
