#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
class Resources;
}  // namespace engine

// One newcomer mission.
struct missonData {
  int day = 0;    // mission day, 1-based
  int order = 0;  // position within its day; (day, order) names the mission
  std::string detail;  // "{num}" already replaced by the target
  std::string type;    // activity counted
  int num = 0;         // target count
  int activty = 0;     // progress points when claimed
};

// One lucky-wheel sector; its position in the table is its sector.
struct turnTableRewardData {
  int id = 0;
  std::string name;
  int num = 0;
  float weight = 0.f;
};

// The packaged mission and wheel tables; one copy per engine.
class Kt_JsonData {
 public:
  static inline const std::string MissonPath = "missonData";
  static inline const std::string TurnTablePath = "turnTableData";

  static Kt_JsonData& of(engine::Engine& engine);

  void loading_jsonData(const engine::Resources& resources);
  const std::vector<missonData>& GetMissonDataList() const { return missonDataList_; }
  const std::vector<turnTableRewardData>& GetTurnTableRewardDataList() const { return turnTableList_; }

 private:
  std::vector<missonData> missonDataList_;
  std::vector<turnTableRewardData> turnTableList_;
};
