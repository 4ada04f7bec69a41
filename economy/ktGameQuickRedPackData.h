#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// Quick red packets of the top bar: uses left today and the running wait.
struct QuickRedPackData {
  int timeNum = 5;
  float PlayTime = 0.f;
};

class ktGameQuickRedPackData {
 public:
  static ktGameQuickRedPackData& of(engine::Engine& engine);
  explicit ktGameQuickRedPackData(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_UserData_QuickRedPackData";
  QuickRedPackData myData;

  void loading_UserData();
  static QuickRedPackData readQuickRedPackData(const RecordJson& stored);
  static RecordJson toJson(const QuickRedPackData& data);
  void writeQuickRedPackData();
  // New day: a nearly used-up allowance starts again.
  void DataUpdate();

 private:
  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;
};
