#pragma once
#include <string>
#include <vector>

namespace engine {
class Resources;
}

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

// The packaged mission and wheel tables.
class Kt_JsonData {
 public:
  static inline const std::string MissonPath = "missonData";
  static inline const std::string TurnTablePath = "turnTableData";

  static void loading_jsonData(const engine::Resources& resources);
  static const std::vector<missonData>& GetMissonDataList() { return missonDataList_; }
  static const std::vector<turnTableRewardData>& GetTurnTableRewardDataList() { return turnTableList_; }

 private:
  static inline std::vector<missonData> missonDataList_;
  static inline std::vector<turnTableRewardData> turnTableList_;
};
