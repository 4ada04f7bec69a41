#include "economy/MissionActivity.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "core/Names.h"
#include "economy/Player.h"
#include "engine/Engine.h"

namespace {

namespace key = names::record::missionDay;

// The counters under their stored names, which are also the activity names callers count by.
const std::pair<const char*, int MissionDay::*> counters[] = {
    {key::kTimedBonuses, &MissionDay::timedBonuses}, {key::kLevelsWon, &MissionDay::levelsWon},
    {key::kVideos, &MissionDay::videos},             {key::kWheelSpins, &MissionDay::wheelSpins},
    {key::kRedPacks, &MissionDay::redPacks},
};

int MissionDay::*counter(const std::string& type) {
  for (const auto& [name, member] : counters)
    if (type == name) return member;
  return nullptr;
}

}  // namespace

MissionActivity& MissionActivity::of(engine::Engine& engine) { return engine.services().get<MissionActivity>(); }

const RecordFormat<std::vector<MissionDay>>& MissionActivity::format() {
  static const RecordFormat<std::vector<MissionDay>> format = [] {
    std::vector<RecordField<MissionDay>> fields;
    for (const auto& [name, member] : counters) fields.emplace_back(name, member);
    return RecordFormat<std::vector<MissionDay>>{names::stores::kMissionActivity, {},
                                                 listValue(objectValue(std::move(fields)))};
  }();
  return format;
}

void MissionActivity::load() { RecordStore::load(engine_.prefs()); }

MissionDay* MissionActivity::today() {
  const int day = Player::of(engine_).record().missionDay;
  if (day < 0 || day >= kMaxDays) return nullptr;
  if (record().size() <= static_cast<std::size_t>(day)) record().resize(static_cast<std::size_t>(day) + 1);
  return &record()[static_cast<std::size_t>(day)];
}

void MissionActivity::rollOver() {
  today();
  save();
}

void MissionActivity::addDay_MissionData(const std::string& type) {
  MissionDay* day = today();
  if (!day) {
    spdlog::warn("mission day {} is outside 0 to {}; the activity \"{}\" is not counted",
                 Player::of(engine_).record().missionDay, kMaxDays - 1, type);
    return;
  }
  if (int MissionDay::*c = counter(type)) day->*c += 1;
  save();
}

int MissionActivity::GetDay_MissionData(int day, const std::string& type) const {
  if (day < 0 || day >= static_cast<int>(record().size())) return 0;
  int MissionDay::*c = counter(type);
  return c ? record()[static_cast<std::size_t>(day)].*c : 0;
}
