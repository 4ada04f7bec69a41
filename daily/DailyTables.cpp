/*
 * Reads the mission and wheel tables through loadJsonTable into the two lists, mapping each record
 * to a struct; a second load replaces both lists.
 */
#include "daily/DailyTables.h"

#include "core/JsonTable.h"
#include "engine/Engine.h"

// The search resumes after the inserted digits, so replaced text is not scanned again: "{num} of
// {num}" with 5 gives "5 of 5".
std::string missionDetail(std::string pattern, int num) {
  const std::string mark = "{num}";
  const std::string value = std::to_string(num);
  for (auto at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + value.size()))
    pattern.replace(at, mark.size(), value);
  return pattern;
}

DailyTables& DailyTables::of(engine::Engine& engine) { return engine.services().get<DailyTables>(); }

void DailyTables::loading_jsonData(const engine::Resources& resources) {
  missionDataList_ = loadJsonTable<Mission>(resources, MissionPath, [](const RecordJson& r) {
    Mission m;
    m.day = recordInt(r, "day");
    m.order = recordInt(r, "order");
    m.type = recordText(r, "type");
    m.num = recordInt(r, "num");
    m.activty = recordInt(r, "Activity");
    // The raw pattern is kept beside the filled text because MissionRow looks it up in the text
    // tables; num must be read before detail is filled.
    m.detailPattern = recordText(r, "detail");
    m.detail = missionDetail(m.detailPattern, m.num);
    return m;
  });
  wheelList_ = loadJsonTable<WheelPrize>(resources, WheelPath, [](const RecordJson& r) {
    return WheelPrize{recordInt(r, "id"), recordText(r, "name"), recordInt(r, "num"),
                               recordFloat(r, "weight")};
  });
}
