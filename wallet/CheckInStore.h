#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// The wallet's daily check-in: the day reached, videos watched today, and whether today is done.
struct CheckInRecord {
  int Day = 1;
  int VideoNum = 0;
  int IsPass = 0;
};

class CheckInStore {
 public:
  static CheckInStore& of(engine::Engine& engine);
  explicit CheckInStore(engine::Engine& engine) : engine_(engine) {}


  static inline const std::string Key = "ktGame_VELKO_SigninData";
  static constexpr int MaxVideoNum = 15;
  static constexpr int MaxDay = 15;
  // Days whose advance waits for the matching check-in cash-out tier (0, 1, 2).
  static constexpr int day1 = 2;
  static constexpr int day2 = 5;
  static constexpr int day3 = 15;

  CheckInRecord myData;

  void loading_Data();
  static CheckInRecord readData(const RecordJson& stored);
  static RecordJson toJson(const CheckInRecord& data);
  void writeData();

  void DataUpdate();
  int today() { return myData.Day; }
  bool isPass() { return myData.IsPass != 0; }
  bool signinCompete();

 private:
  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;
};
