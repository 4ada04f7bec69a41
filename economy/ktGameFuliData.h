#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Prefs;
}

// The timed bonus: uses left today and the running wait.
struct FuliData {
  int timeNum = 3;
  float PlayTime = 0.f;
};

class ktGameFuliData {
 public:
  static inline const std::string Key = "ktGame_VELKO_UserData_fuliData";
  static inline FuliData myData;

  static void loading_UserData(engine::Prefs& prefs);
  static FuliData readFuliData(const RecordJson& stored);
  static RecordJson toJson(const FuliData& data);
  static void writeFuliData();
  // New day: a nearly used-up allowance starts again.
  static void DataUpdate();

 private:
  static inline engine::Prefs* prefs_ = nullptr;
};
