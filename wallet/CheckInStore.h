#pragma once

#include "core/RecordStore.h"

namespace engine {
class Engine;
}

// The wallet's daily check-in: the day reached, videos watched today, and whether today is done.
struct CheckInRecord {
  int day = 1;
  int videosToday = 0;
  int checkedInToday = 0;
};

class CheckInStore : public RecordStore<CheckInRecord> {
 public:
  static CheckInStore& of(engine::Engine& engine);
  static const RecordFormat<CheckInRecord>& format();
  explicit CheckInStore(engine::Engine& engine) : RecordStore(format()), engine_(engine) {}

  static constexpr int MaxVideoNum = 15;
  static constexpr int MaxDay = 15;
  // Days whose advance waits for the matching check-in cash-out tier (0, 1, 2).
  static constexpr int day1 = 2;
  static constexpr int day2 = 5;
  static constexpr int day3 = 15;

  void load();

  void rollOver();
  int today() const { return record().day; }
  bool isPass() const { return record().checkedInToday != 0; }
  bool signinCompete();

 private:
  engine::Engine& engine_;
};
