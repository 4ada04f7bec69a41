#pragma once
#include <string>
#include <vector>

#include "core/RecordStore.h"

namespace engine {
class Engine;
}

// Activity counters of one mission day.
struct MissionDay {
  int timedBonuses = 0;
  int levelsWon = 0;
  int videos = 0;
  int wheelSpins = 0;
  int redPacks = 0;
};

// Per-day activity counters of the newcomer missions; element d is mission day d (day 0 first,
// the user record's mission day). Days without activity are padded with zeros, so an idle day
// shifts nothing.
class MissionActivity : public RecordStore<std::vector<MissionDay>> {
 public:
  static MissionActivity& of(engine::Engine& engine);
  static const RecordFormat<std::vector<MissionDay>>& format();
  explicit MissionActivity(engine::Engine& engine) : RecordStore(format()), engine_(engine) {}

  void load();
  // A new mission day begins (the user record's mission day moved on first): its counters exist.
  void rollOver();
  // Counts one activity ("tiaozhan", "shipin", "zuanpan", "fuli", "linghongbao": the stored
  // names of the counters) on the user record's mission day.
  void addDay_MissionData(const std::string& type);
  // The counter of one day; 0 for a day not reached yet or an unknown type.
  int GetDay_MissionData(int day, const std::string& type) const;

 private:
  // Mission days from this one on (a stored day out of reach) are not counted.
  static constexpr int kMaxDays = 3650;
  // The counters of the user record's mission day, the list padded up to it; null outside 0 to
  // kMaxDays - 1.
  MissionDay* today();

  engine::Engine& engine_;
};
