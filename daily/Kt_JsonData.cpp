/*
 * Reads the same two packaged tables into its own structs, storing each mission's text with the
 * target already filled in and not keeping the pattern.
 */
#include "daily/Kt_JsonData.h"

#include "core/JsonTable.h"
#include "engine/Engine.h"

namespace {

std::string withTarget(std::string detail, int num) {
  const std::string mark = "{num}";
  const std::string value = std::to_string(num);
  // Starting again past the inserted number keeps the loop moving forward; a text without the mark
  // comes back unchanged.
  for (auto at = detail.find(mark); at != std::string::npos; at = detail.find(mark, at + value.size()))
    detail.replace(at, mark.size(), value);
  return detail;
}

}  // namespace

Kt_JsonData& Kt_JsonData::of(engine::Engine& engine) { return engine.services().get<Kt_JsonData>(); }

void Kt_JsonData::loading_jsonData(const engine::Resources& resources) {
  missonDataList_ = loadJsonTable<missonData>(resources, MissonPath, [](const RecordJson& r) {
    missonData m;
    m.day = recordInt(r, "day");
    m.order = recordInt(r, "order");
    m.type = recordText(r, "type");
    m.num = recordInt(r, "num");
    m.activty = recordInt(r, "Activity");
    // Uses m.num, so it has to follow the line that reads it.
    m.detail = withTarget(recordText(r, "detail"), m.num);
    return m;
  });
  turnTableList_ = loadJsonTable<turnTableRewardData>(resources, TurnTablePath, [](const RecordJson& r) {
    // The braces fill the struct by position: id, name, num, weight must stay in the order the
    // struct declares them.
    return turnTableRewardData{recordInt(r, "id"), recordText(r, "name"), recordInt(r, "num"),
                               recordFloat(r, "weight")};
  });
}
