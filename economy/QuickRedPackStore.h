#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// Quick red packets of the top bar: uses left today and the running wait.
struct QuickRedPackRecord {
  int timeNum = 5;
  float PlayTime = 0.f;
};

class QuickRedPackStore {
 public:
  static QuickRedPackStore& of(engine::Engine& engine);
  explicit QuickRedPackStore(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_UserData_QuickRedPackData";
  QuickRedPackRecord myData;

  void loading_UserData();
  static QuickRedPackRecord readQuickRedPackData(const RecordJson& stored);
  static RecordJson toJson(const QuickRedPackRecord& data);
  void writeQuickRedPackData();
  // New day: a nearly used-up allowance starts again.
  void DataUpdate();

  // Spends one use and starts the wait when one is left; false (and nothing changes) otherwise.
  // Called when a quick red packet is credited.
  bool userQuickRedPackTime();
  void resetQuickRedPackTime();
  int GetQuickRedPackTime() const { return myData.timeNum; }
  // Runs the wait down by seconds spent away; never below 0.
  void delQuickRedPack_waitTime(float seconds);
  float GetQuickRedPack_waitTime() const { return myData.PlayTime; }
  static constexpr float kWaitSeconds = 180.f;

 private:
  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;
};
