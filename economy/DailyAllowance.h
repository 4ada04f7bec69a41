#pragma once

#include "core/RecordStore.h"

namespace engine {
class Engine;
}

// An allowance of the day: uses left today and the running wait before the next.
struct AllowanceRecord {
  int usesLeft = 0;
  float waitSeconds = 0.f;
};

// A daily allowance of the top bar: the timed bonus and the quick red packets are one each,
// stored under keys of their own.
class DailyAllowance : public RecordStore<AllowanceRecord> {
 public:
  // What tells one allowance from the other: its record (key and first-start uses), the uses a
  // new day gives back and the wait after a use.
  struct Kind {
    RecordFormat<AllowanceRecord> format;
    int refill;
    float waitSeconds;
  };
  static const Kind& timedBonusKind();
  static const Kind& quickRedPackKind();

  static DailyAllowance& timedBonus(engine::Engine& engine);
  static DailyAllowance& quickRedPack(engine::Engine& engine);
  DailyAllowance(engine::Engine& engine, const Kind& kind) : RecordStore(kind.format), engine_(engine), kind_(kind) {}

  void load();
  // New day: a nearly used-up allowance starts again.
  void rollOver();

  bool hasUse() const { return record().usesLeft > 0; }
  int usesLeft() const { return record().usesLeft; }
  float waitSeconds() const { return record().waitSeconds; }
  // One use fewer; never below 0.
  void spendUse();
  // Spends one use and starts the wait when one is left; false (and nothing changes) otherwise.
  bool spendUseAndWait();
  // The wait before the next use starts again.
  void startWait();
  // Runs the wait down by seconds spent away; never below 0.
  void runWaitDown(float seconds);

 private:
  engine::Engine& engine_;
  const Kind& kind_;
};
