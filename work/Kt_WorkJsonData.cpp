/*
 * Loads the three wallet tables from JSON and answers level questions from the first. A level is
 * used directly as a row index; the level field of a row is not consulted. loading_jsonData() has
 * to run before the lookups.
 */
#include "work/Kt_WorkJsonData.h"

#include <algorithm>
#include <cmath>

#include "core/JsonTable.h"
#include "engine/Engine.h"

Kt_WorkJsonData& Kt_WorkJsonData::of(engine::Engine& engine) { return engine.services().get<Kt_WorkJsonData>(); }

void Kt_WorkJsonData::loading_jsonData(const engine::Resources& resources) {
  WorkLevelDataList = loadJsonTable<walletLevel>(resources, WalletLevelPath, [](const RecordJson& r) {
    return walletLevel{recordInt(r, "level"), recordInt(r, "exp"), recordFloat(r, "tixian")};
  });
  WorkMissonDataList = loadJsonTable<walletMisson>(resources, WalletMissonPath, [](const RecordJson& r) {
    return walletMisson{recordText(r, "mission"), recordInt(r, "MaxTime"), recordInt(r, "walletNum")};
  });
  WorkContentDataList = loadJsonTable<walletWork>(resources, WalletWorkPath, [](const RecordJson& r) {
    return walletWork{recordFloat(r, "Time"), recordInt(r, "walletNum")};
  });
}

// Clamped at both ends: with 5 rows, level 9 reads row 4 and level -1 reads row 0.
int Kt_WorkJsonData::levelExp(int level) const {
  if (WorkLevelDataList.empty()) return 0;
  const int last = static_cast<int>(WorkLevelDataList.size()) - 1;
  return WorkLevelDataList[static_cast<std::size_t>(std::clamp(level, 0, last))].Exp;
}

// With 5 rows, level 9 becomes row 4 and gives the Exp of row 3; level 0 or an empty table gives
// 0.
int Kt_WorkJsonData::previousLevelExp(int level) const {
  const int row = std::min(level, static_cast<int>(WorkLevelDataList.size()) - 1);
  return row <= 0 ? 0 : levelExp(row - 1);
}

std::optional<int> Kt_WorkJsonData::levelUnlocking(float amount) const {
  // A match in row 2 returns 3, one past the row; the tolerance absorbs float rounding.
  for (std::size_t i = 0; i < WorkLevelDataList.size(); ++i)
    if (WorkLevelDataList[i].tixian > 0.f && std::fabs(WorkLevelDataList[i].tixian - amount) < 0.001f)
      return static_cast<int>(i) + 1;
  return std::nullopt;
}
