#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Prefs;
}

// The rate-us prompt: cash windows left before it shows, and whether the player rated.
struct RateData {
  int delNum = 3;
  int isRate = 0;
};

class ktGameRateData {
 public:
  static inline const std::string Key = "ktGame_VELKO_Rate";
  static inline RateData myData;

  static void loading_UserData(engine::Prefs& prefs);
  static RateData readData(const RecordJson& stored);
  static RecordJson toJson(const RateData& data);
  static void writeData();

 private:
  static inline engine::Prefs* prefs_ = nullptr;
};
