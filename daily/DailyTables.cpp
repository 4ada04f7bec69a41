#include "daily/DailyTables.h"

#include "core/JsonTable.h"
#include "engine/Engine.h"

namespace {

std::string withTarget(std::string detail, int num) {
  const std::string mark = "{num}";
  const std::string value = std::to_string(num);
  for (auto at = detail.find(mark); at != std::string::npos; at = detail.find(mark, at + value.size()))
    detail.replace(at, mark.size(), value);
  return detail;
}

}  // namespace

DailyTables& DailyTables::of(engine::Engine& engine) { return engine.services().get<DailyTables>(); }

void DailyTables::loading_jsonData(const engine::Resources& resources) {
  missionDataList_ = loadJsonTable<Mission>(resources, MissionPath, [](const RecordJson& r) {
    Mission m;
    m.day = recordInt(r, "day");
    m.order = recordInt(r, "order");
    m.type = recordText(r, "type");
    m.num = recordInt(r, "num");
    m.activty = recordInt(r, "Activity");
    m.detail = withTarget(recordText(r, "detail"), m.num);
    return m;
  });
  wheelList_ = loadJsonTable<WheelPrize>(resources, WheelPath, [](const RecordJson& r) {
    return WheelPrize{recordInt(r, "id"), recordText(r, "name"), recordInt(r, "num"),
                               recordFloat(r, "weight")};
  });
}
