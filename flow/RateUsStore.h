#pragma once

#include "core/RecordStore.h"

namespace engine {
class Engine;
}

// The rate-us prompt: cash windows left to close before it shows, and whether the player rated.
struct RateUsRecord {
  int closingsLeft = 3;
  int rated = 0;
};

class RateUsStore : public RecordStore<RateUsRecord> {
 public:
  static RateUsStore& of(engine::Engine& engine);
  static const RecordFormat<RateUsRecord>& format();
  explicit RateUsStore(engine::Engine& engine) : RecordStore(format()), engine_(engine) {}

  void load();

  // One more cash window closed: true when the rate-us window is due now (the third closing,
  // then every tenth), never once the player rated.
  bool DelRateNum();
  // The player rated: no more prompts.
  void RateComplete();
  static constexpr int kPromptEvery = 10;

 private:
  engine::Engine& engine_;
};
