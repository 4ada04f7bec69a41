#pragma once
#include <string>
#include <vector>

#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// Activity counters of one mission day.
struct Day_MissonData {
  int fuli = 0;
  int tiaozhan = 0;
  int shipin = 0;
  int zuanpan = 0;
  int linghongbao = 0;
};

// Per-day activity counters of the newcomer missions; element d is mission day d (day 0 first).
class ktGameDayMissonData {
 public:
  static ktGameDayMissonData& of(engine::Engine& engine);
  explicit ktGameDayMissonData(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_UserData_DayMissonData";
  std::vector<Day_MissonData> myData;

  void loading_UserData();
  static std::vector<Day_MissonData> readDay_MissonDatas(const RecordJson& stored);
  static RecordJson toJson(const std::vector<Day_MissonData>& days);
  void writeDay_MissonDatas();

  // A new mission day begins.
  void DataUpdate();
  // Counts one activity ("tiaozhan", "shipin", "zuanpan", "fuli", "linghongbao") on the latest day.
  void addDay_MissonData(const std::string& type);
  // The counter of one day; 0 for a day not reached yet or an unknown type.
  int GetDay_MissonData(int day, const std::string& type);

 private:
  engine::Engine& engine_;
  int* counter(Day_MissonData& day, const std::string& type);
  engine::Prefs* prefs_ = nullptr;
};
