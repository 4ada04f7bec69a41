#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
class Resources;
}  // namespace engine

// One newcomer mission.
struct Mission {
  int day = 0;    // mission day, 1-based
  int order = 0;  // position within its day; (day, order) names the mission
  std::string detail;  // "{num}" already replaced by the target
  std::string type;    // activity counted
  int num = 0;         // target count
  int activty = 0;     // progress points when claimed
  std::string detailPattern;  // as the table writes it, the row of the text tables it is shown through
};

// A mission's text: "{num}" in `pattern` replaced by the target.
std::string missionDetail(std::string pattern, int num);

// One lucky-wheel sector; its position in the table is its sector.
struct WheelPrize {
  int id = 0;
  std::string name;
  int num = 0;
  float weight = 0.f;
};

// The packaged mission and wheel tables; one copy per engine.
class DailyTables {
 public:
  static inline const std::string MissionPath = "missonData";
  static inline const std::string WheelPath = "turnTableData";

  static DailyTables& of(engine::Engine& engine);

  void loading_jsonData(const engine::Resources& resources);
  const std::vector<Mission>& GetMissionDataList() const { return missionDataList_; }
  const std::vector<WheelPrize>& GetWheelRewardDataList() const { return wheelList_; }

 private:
  std::vector<Mission> missionDataList_;
  std::vector<WheelPrize> wheelList_;
};
