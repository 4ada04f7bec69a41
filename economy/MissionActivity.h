#pragma once
#include <string>
#include <vector>

#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// Activity counters of one mission day.
struct MissionDay {
  int timedBonus = 0;
  int tiaozhan = 0;
  int shipin = 0;
  int zuanpan = 0;
  int linghongbao = 0;
};

// Per-day activity counters of the newcomer missions; element d is mission day d (day 0 first).
class MissionActivity {
 public:
  static MissionActivity& of(engine::Engine& engine);
  explicit MissionActivity(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_UserData_DayMissonData";
  std::vector<MissionDay> myData;

  void loading_UserData();
  static std::vector<MissionDay> readDay_MissionDatas(const RecordJson& stored);
  static RecordJson toJson(const std::vector<MissionDay>& days);
  void writeDay_MissionDatas();

  // A new mission day begins.
  void DataUpdate();
  // Counts one activity ("tiaozhan", "shipin", "zuanpan", "fuli", "linghongbao") on the latest day.
  void addDay_MissionData(const std::string& type);
  // The counter of one day; 0 for a day not reached yet or an unknown type.
  int GetDay_MissionData(int day, const std::string& type);

 private:
  engine::Engine& engine_;
  int* counter(MissionDay& day, const std::string& type);
  engine::Prefs* prefs_ = nullptr;
};
