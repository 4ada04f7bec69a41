/*
 * Loads the wallet levels, daily tasks and timed jobs from packaged JSON and answers questions
 * about level thresholds and cash-outs.
 */
#include "work/WorkTables.h"

#include <algorithm>
#include <cmath>

#include "core/JsonTable.h"
#include "engine/Engine.h"

WorkTables& WorkTables::of(engine::Engine& engine) { return engine.services().get<WorkTables>(); }

void WorkTables::loading_jsonData(const engine::Resources& resources) {
  WorkLevelDataList = loadJsonTable<WalletLevel>(resources, WalletLevelPath, [](const RecordJson& r) {
    return WalletLevel{recordInt(r, "level"), recordInt(r, "exp"), recordFloat(r, "tixian")};
  });
  WorkMissionDataList = loadJsonTable<WorkTask>(resources, WalletMissionPath, [](const RecordJson& r) {
    return WorkTask{recordText(r, "mission"), recordInt(r, "MaxTime"), recordInt(r, "walletNum")};
  });
  WorkContentDataList = loadJsonTable<WorkJob>(resources, WalletWorkPath, [](const RecordJson& r) {
    return WorkJob{recordFloat(r, "Time"), recordInt(r, "walletNum")};
  });
}

int WorkTables::levelExp(int level) const {
  if (WorkLevelDataList.empty()) return 0;
  // The size becomes an int before the subtraction, so the clamp has a signed range. With three
  // rows, level -1 reads row 0 and level 9 reads row 2.
  const int last = static_cast<int>(WorkLevelDataList.size()) - 1;
  return WorkLevelDataList[static_cast<std::size_t>(std::clamp(level, 0, last))].Exp;
}

int WorkTables::previousLevelExp(int level) const {
  // Limits the level first, so that a level past the table gets the start of the last row, in step
  // with levelExp(). An empty table gives row -1 and so 0.
  const int row = std::min(level, static_cast<int>(WorkLevelDataList.size()) - 1);
  return row <= 0 ? 0 : levelExp(row - 1);
}

std::optional<int> WorkTables::levelUnlocking(float amount) const {
  // The tolerance absorbs float rounding. A match in row 2 returns 3.
  for (std::size_t i = 0; i < WorkLevelDataList.size(); ++i)
    if (WorkLevelDataList[i].cashOut > 0.f && std::fabs(WorkLevelDataList[i].cashOut - amount) < 0.001f)
      return static_cast<int>(i) + 1;
  return std::nullopt;
}
