#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Prefs;
}

// Quick red packets of the top bar: uses left today and the running wait.
struct QuickRedPackData {
  int timeNum = 5;
  float PlayTime = 0.f;
};

class ktGameQuickRedPackData {
 public:
  static inline const std::string Key = "ktGame_VELKO_UserData_QuickRedPackData";
  static inline QuickRedPackData myData;

  static void loading_UserData(engine::Prefs& prefs);
  static QuickRedPackData readQuickRedPackData(const RecordJson& stored);
  static RecordJson toJson(const QuickRedPackData& data);
  static void writeQuickRedPackData();
  // New day: a nearly used-up allowance starts again.
  static void DataUpdate();

 private:
  static inline engine::Prefs* prefs_ = nullptr;
};
