#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Resources;
}  // namespace engine

// One wallet level: the wallet leaves this level at Exp points in total; reaching the next
// level unlocks a cash-out of `cashOut` dollars (0 for none).
struct WalletLevel {
  int Level = 0;
  int Exp = 0;
  float cashOut = 0.f;
};

// One daily task: its text, its target (minutes of play for task 0, a count otherwise) and
// its reward in wallet points.
struct WorkTask {
  std::string mission;
  int maxTime = 0;
  int walletNum = 0;
};

// One timed job: seconds it takes and its reward in wallet points.
struct WorkJob {
  float Time = 0.f;
  int walletNum = 0;
};

// The packaged work tables; a row's position is its id. One copy per engine.
class WorkTables {
 public:
  static inline const std::string WalletLevelPath = "WorkSys/json/walletLevel";
  static inline const std::string WalletMissionPath = "WorkSys/json/walletMisson";
  static inline const std::string WalletWorkPath = "WorkSys/json/walletWork";

  static WorkTables& of(engine::Engine& engine);

  std::vector<WalletLevel> WorkLevelDataList;
  std::vector<WorkTask> WorkMissionDataList;
  std::vector<WorkJob> WorkContentDataList;

  // Reads the three tables. A missing or unreadable table is logged and left empty; the
  // others still load.
  void loading_jsonData(const engine::Resources& resources);

  // The points at which the wallet leaves `level` (its row's Exp) and those at which it entered
  // it (the row below's Exp, 0 at level 0). A level outside the table reads as its nearest row;
  // without a table both are 0.
  int levelExp(int level) const;
  int previousLevelExp(int level) const;
  // The wallet level whose reaching unlocks a cash-out of `amount` dollars: one above the first
  // row that names it. A wallet-level cash-out tier asks this for its required level, so the
  // wallet and the level-up window agree.
  std::optional<int> levelUnlocking(float amount) const;
};
