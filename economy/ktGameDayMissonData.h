#pragma once
#include <string>
#include <vector>

#include "core/RecordJson.h"

namespace engine {
class Prefs;
}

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
  static inline const std::string Key = "ktGame_VELKO_UserData_DayMissonData";
  static inline std::vector<Day_MissonData> myData;

  static void loading_UserData(engine::Prefs& prefs);
  static std::vector<Day_MissonData> readDay_MissonDatas(const RecordJson& stored);
  static RecordJson toJson(const std::vector<Day_MissonData>& days);
  static void writeDay_MissonDatas();

  // A new mission day begins.
  static void DataUpdate();
  // Counts one activity ("tiaozhan", "shipin", "zuanpan", "fuli", "linghongbao") on the latest day.
  static void addDay_MissonData(const std::string& type);
  // The counter of one day; 0 for a day not reached yet or an unknown type.
  static int GetDay_MissonData(int day, const std::string& type);

 private:
  static int* counter(Day_MissonData& day, const std::string& type);
  static inline engine::Prefs* prefs_ = nullptr;
};
