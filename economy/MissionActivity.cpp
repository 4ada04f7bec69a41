#include "economy/MissionActivity.h"

#include <utility>

#include "core/Names.h"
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

void MissionActivity::rollOver() {
  record().push_back(MissionDay{});
  save();
}

void MissionActivity::addDay_MissionData(const std::string& type) {
  if (record().empty()) record().push_back(MissionDay{});
  if (int MissionDay::*c = counter(type)) record().back().*c += 1;
  save();
}

int MissionActivity::GetDay_MissionData(int day, const std::string& type) const {
  if (day < 0 || day >= static_cast<int>(record().size())) return 0;
  int MissionDay::*c = counter(type);
  return c ? record()[static_cast<std::size_t>(day)].*c : 0;
}
