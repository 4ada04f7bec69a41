#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// The timed bonus: uses left today and the running wait.
struct TimedBonusRecord {
  int timeNum = 3;
  float PlayTime = 0.f;
};

class TimedBonusStore {
 public:
  static TimedBonusStore& of(engine::Engine& engine);
  explicit TimedBonusStore(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_UserData_fuliData";
  TimedBonusRecord myData;

  void loading_UserData();
  static TimedBonusRecord readTimedBonusData(const RecordJson& stored);
  static RecordJson toJson(const TimedBonusRecord& data);
  void writeTimedBonusData();
  // New day: a nearly used-up allowance starts again.
  void DataUpdate();

  // A use is left today.
  bool userTimedBonusTime() const { return myData.timeNum > 0; }
  void DelTimedBonusTime();
  int GetTimedBonusTime() const { return myData.timeNum; }
  // The wait before the next use starts again at kWaitSeconds.
  void resetTimedBonusWaitTime();
  // Runs the wait down by seconds spent away; never below 0.
  void delTimedBonus_waitTime(float seconds);
  float GetTimedBonus_waitTime() const { return myData.PlayTime; }
  static constexpr float kWaitSeconds = 600.f;

 private:
  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;
};
