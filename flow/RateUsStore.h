#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// The rate-us prompt: cash windows left before it shows, and whether the player rated.
struct RateUsRecord {
  int delNum = 3;
  int isRate = 0;
};

class RateUsStore {
 public:
  static RateUsStore& of(engine::Engine& engine);
  explicit RateUsStore(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_Rate";
  RateUsRecord myData;

  void loading_UserData();
  static RateUsRecord readData(const RecordJson& stored);
  static RecordJson toJson(const RateUsRecord& data);
  void writeData();

  // One more cash window closed: true when the rate-us window is due now (the third closing,
  // then every tenth), never once the player rated.
  bool DelRateNum();
  // The player rated: no more prompts.
  void RateComplete();
  static constexpr int kPromptEvery = 10;

 private:
  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;
};
