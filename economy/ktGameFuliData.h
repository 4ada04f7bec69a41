#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// The timed bonus: uses left today and the running wait.
struct FuliData {
  int timeNum = 3;
  float PlayTime = 0.f;
};

class ktGameFuliData {
 public:
  static ktGameFuliData& of(engine::Engine& engine);
  explicit ktGameFuliData(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_UserData_fuliData";
  FuliData myData;

  void loading_UserData();
  static FuliData readFuliData(const RecordJson& stored);
  static RecordJson toJson(const FuliData& data);
  void writeFuliData();
  // New day: a nearly used-up allowance starts again.
  void DataUpdate();

  // A use is left today.
  bool userFuliTime() const { return myData.timeNum > 0; }
  void DelFuliTime();
  int GetFuliTime() const { return myData.timeNum; }
  // The wait before the next use starts again at kWaitSeconds.
  void resetFuliWaitTime();
  // Runs the wait down by seconds spent away; never below 0.
  void delFuli_waitTime(float seconds);
  float GetFuli_waitTime() const { return myData.PlayTime; }
  static constexpr float kWaitSeconds = 600.f;

 private:
  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;
};
