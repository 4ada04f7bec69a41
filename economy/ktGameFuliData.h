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

 private:
  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;
};
