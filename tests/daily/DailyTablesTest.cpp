#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "daily/DailyTables.h"
#include "engine/Resources.h"
#include "tests/support/StoreLaunch.h"

namespace {

TEST(DailyTables, PackagedMissionsCoverSevenDaysAndEveryActivity) {
  DailyTables tables;
  tables.loading_jsonData(engine::Resources(PELLARO_SOURCE_RESOURCES));
  const auto& missions = tables.GetMissionDataList();
  std::set<int> days;
  std::set<std::string> types;
  std::set<std::pair<int, int>> ids;
  int points = 0;
  for (const auto& m : missions) {
    days.insert(m.day);
    types.insert(m.type);
    EXPECT_TRUE(ids.insert({m.day, m.order}).second) << "duplicate mission " << m.day << "/" << m.order;
    EXPECT_EQ(m.detail.find("{num}"), std::string::npos) << m.detail;
    EXPECT_NE(m.detail.find(std::to_string(m.num)), std::string::npos) << m.detail;
    EXPECT_GT(m.num, 0);
    points += m.activty;
  }
  EXPECT_EQ(days, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(types, (std::set<std::string>{"tongguan", "xingxing", "tiaozhan", "shipin", "zuanpan", "fuli", "linghongbao"}));
  EXPECT_GE(points, 100) << "both newcomer cash-outs are reachable";
}

TEST(DailyTables, PackagedWheelHasEightSectorsWithEveryPrize) {
  DailyTables tables;
  tables.loading_jsonData(engine::Resources(PELLARO_SOURCE_RESOURCES));
  const auto& wheel = tables.GetWheelRewardDataList();
  ASSERT_EQ(wheel.size(), 8u);
  std::multiset<int> prizes;
  for (const auto& sector : wheel) {
    prizes.insert(sector.id);
    EXPECT_GT(sector.weight, 0.f);
  }
  EXPECT_EQ(prizes, (std::multiset<int>{1001, 1002, 1003, 2001, 2002, 4001, 4002, 9001}));
}

TEST(DailyTables, TargetsReplaceEveryMarkAndBadTablesLoadEmpty) {
  TempDir dir;
  std::ofstream(dir.path() / "missonData.json")
      << R"([{"day":1,"order":1,"detail":"Win {num} of {num}","type":"tiaozhan","num":12,"Activity":3}])";
  std::ofstream(dir.path() / "turnTableData.json") << R"([{"id":1001, "weight": "heavy"}])";
  LogCapture log;
  DailyTables tables;
  tables.loading_jsonData(engine::Resources(dir.path()));
  ASSERT_EQ(tables.GetMissionDataList().size(), 1u);
  EXPECT_EQ(tables.GetMissionDataList()[0].detail, "Win 12 of 12");
  EXPECT_EQ(tables.GetMissionDataList()[0].activty, 3);
  EXPECT_TRUE(tables.GetWheelRewardDataList().empty());
  EXPECT_NE(log.text().find("DataError! Path: turnTableData"), std::string::npos) << log.text();

  std::filesystem::remove(dir.path() / "missonData.json");
  tables.loading_jsonData(engine::Resources(dir.path()));
  EXPECT_TRUE(tables.GetMissionDataList().empty());
  EXPECT_NE(log.text().find("DataError! Path: missonData"), std::string::npos) << log.text();
}

}  // namespace
