/*
 * Checks the work feature's tables and its stored record. The fixture loads the packaged tables
 * and then the stores; tests that need known numbers overwrite a table list in memory before
 * calling the store. Results are compared both in memory and in the record read back from the
 * prefs, and the second reading shows which calls save by themselves.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Resources.h"
#include "tests/support/StoreLaunch.h"
#include "work/WorkStore.h"
#include "work/WorkTables.h"

namespace {

class WorkData : public StoreLaunch {
 protected:
  void SetUp() override {
    StoreLaunch::SetUp();
    WorkTables::of(eng()).loading_jsonData(engine::Resources(PELLARO_SOURCE_RESOURCES));
    load();
  }
  // Parses the saved text anew with the store's own format, so a change that is still only in
  // memory does not appear here.
  WorkRecord storedWork() { return WorkStore::format().read(storedJson("ktGame_VLK_WorkData")); }
};

TEST_F(WorkData, PackagedTablesFitTheWorkScreens) {
  const auto& levels = WorkTables::of(eng()).WorkLevelDataList;
  ASSERT_GE(levels.size(), 2u);
  // Exp is a running total, so each row has to lie above the one before it.
  for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_GT(levels[i].Exp, levels[i - 1].Exp) << "row " << i;
  EXPECT_GT(levels.back().cashOut, 0.f) << "every reachable level has a cash-out at or after it";
  int cashOuts = 0;
  for (const auto& l : levels) cashOuts += l.cashOut > 0.f;
  EXPECT_GE(cashOuts, 2);

  ASSERT_EQ(WorkTables::of(eng()).WorkMissionDataList.size(), 5u);
  for (const auto& m : WorkTables::of(eng()).WorkMissionDataList) {
    EXPECT_FALSE(m.mission.empty());
    EXPECT_GT(m.maxTime, 0);
    EXPECT_GT(m.walletNum, 0);
  }
  ASSERT_GE(WorkTables::of(eng()).WorkContentDataList.size(), 3u);
  for (const auto& w : WorkTables::of(eng()).WorkContentDataList) {
    EXPECT_GE(w.Time, 60.f);
    EXPECT_GT(w.walletNum, 0);
  }
}

TEST_F(WorkData, PointsRaiseTheLevelByTotalThresholds) {
  // The second value is the total needed, not a step from the row before. 350 lies between 300 and
  // 600 and gives level 2, 599 is one short of the last total, and 600 reaches it without raising
  // the level.
  WorkTables::of(eng()).WorkLevelDataList = {{1, 100, 0.f}, {2, 300, 0.5f}, {3, 600, 0.f}};
  work().addExp(350);
  EXPECT_EQ(work().getLevel(), 2);
  work().addExp(249);
  EXPECT_EQ(work().getLevel(), 2);
  work().addExp(1);
  EXPECT_EQ(work().getLevel(), 2) << "past the last row the level stays";
  EXPECT_EQ(storedWork().points, 600);

  WorkTables::of(eng()).WorkLevelDataList.clear();
  work().addExp(10);  // no table: the points count, the level stays
  EXPECT_EQ(work().getExp(), 610);
  EXPECT_EQ(work().getLevel(), 2);
}

TEST_F(WorkData, FreeMoneyWaitsGrowWithEachUse) {
  // Each use adds 120 to the wait, and the day's three uses are then gone. They follow one another
  // with the wait still running, so useFreeTime itself does not refuse because of it.
  for (float wait : {120.f, 240.f, 360.f}) {
    ASSERT_TRUE(work().useFreeTime());
    EXPECT_EQ(work().AddWaitTime, wait);
    EXPECT_EQ(work().GetFreeAddTime_WaitTime(), wait);
  }
  EXPECT_FALSE(work().useFreeTime());
  EXPECT_EQ(storedWork().freeMoneyLeft, 0);
  EXPECT_EQ(storedWork().freeMoneyWait, 360.f);

  work().DelFreeAddTime_WaitTime(100.f);
  EXPECT_EQ(work().AddWaitTime, 260.f);
  work().DelFreeAddTime_WaitTime(1000.f);
  EXPECT_EQ(work().AddWaitTime, 0.f);
  work().SetFreeTime_WaitTime(30.f);
  EXPECT_EQ(storedWork().freeMoneyWait, 30.f);
  // A negative time ends the wait, here from 30 to 0, instead of lengthening it.
  work().DelFreeAddTime_WaitTime(-1.f);
  EXPECT_EQ(storedWork().freeMoneyWait, 0.f);
}

TEST_F(WorkData, JobsCatchUpOnTimeSpentAway) {
  WorkTables::of(eng()).WorkContentDataList = {{900.f, 50}};
  ASSERT_TRUE(work().PlayWork(0));
  EXPECT_FALSE(work().PlayWork(0)) << "one job at a time";
  restart();
  // Loading does not take off the time away: the full 900 come back, and the caller passes the
  // seconds to subtract, 900 - 600 = 300, with 0 as the floor.
  EXPECT_EQ(work().workWaitTime, 900.f);
  work().DelworkWaitTime(600.f);  // closed for ten minutes
  EXPECT_EQ(work().workWaitTime, 300.f);
  work().DelworkWaitTime(3600.f);
  EXPECT_EQ(work().workWaitTime, 0.f);

  work().WorkPass(0);
  work().WorkPass(0);
  EXPECT_EQ(work().GetWorkingID(), -1);
  EXPECT_EQ(work().GetWorkingPassID(), std::vector<int>{0});
  work().DelWorkPass(0);
  EXPECT_FALSE(work().isWorkPass());
  EXPECT_FALSE(work().PlayWork(5)) << "no such job";
  EXPECT_EQ(storedWork().jobId, -1);
}

TEST_F(WorkData, StoredSecondsReadBackAsWholeSecondsHalvesToEven) {
  prefs->setString("ktGame_VLK_WorkData", R"({"OnlineTime":12.5,"WorkingTime":13.5,"FreeAddTime_WaitTime":7.25,"Level":3})");
  load();
  // Both values are ties: 12.5 goes down to 12 and 13.5 up to 14, the even neighbours. The
  // free-money wait is not rounded and keeps its 7.25.
  EXPECT_EQ(work().OnlineTime, 12.f);
  EXPECT_EQ(work().workWaitTime, 14.f);
  EXPECT_EQ(work().AddWaitTime, 7.25f);
  EXPECT_EQ(work().getLevel(), 3);
  EXPECT_EQ(work().GetWorkingID(), 0) << "a missing key reads as 0";
  EXPECT_EQ(work().getVideoTime(), 0);
}

TEST_F(WorkData, TasksCountInMemoryAndResetDaily) {
  // Asking for an unknown task also creates its entry at 0, which is why {4, 0} comes first in the
  // stored list below. That list is written only when addMissionPassID saves the record.
  EXPECT_EQ(work().GetMissionProgressList(4), 0);
  work().AddMissionProgress(3, 1);
  EXPECT_EQ(work().GetMissionProgressList(3), 1);
  EXPECT_EQ(storedWork().taskProgress.size(), 0u) << "not saved by itself";
  work().addMissionPassID(3);
  work().addMissionPassID(3);
  EXPECT_TRUE(work().getMissionPassID(3));
  EXPECT_EQ(storedWork().collectedTasks, std::vector<int>{3});
  EXPECT_EQ(storedWork().taskProgress, (std::vector<std::pair<int, int>>{{4, 0}, {3, 1}}));

  work().OnlineTime = 500.f;
  work().useFreeTime();
  work().delVideoTime();
  // The argument is the level that sets the day's free uses: 40 gives 20, while 39 gives 3.
  work().resetDay(40);
  WorkRecord w = storedWork();
  EXPECT_EQ(w.freeMoneyLeft, 20);
  EXPECT_EQ(w.videoMoneyLeft, 10);
  EXPECT_EQ(w.playSeconds, 0.f);
  EXPECT_TRUE(w.collectedTasks.empty());
  EXPECT_TRUE(w.taskProgress.empty());
  EXPECT_EQ(w.freeMoneyWait, 120.f) << "the running wait is kept";
  work().resetDay(39);
  EXPECT_EQ(storedWork().freeMoneyLeft, 3) << "level 39 is not past 39";
}

TEST_F(WorkData, AMissingOrBadTableIsLoggedAndLeftEmpty) {
  TempDir resources;
  std::filesystem::create_directories(resources.path() / "WorkSys/json");
  std::ofstream(resources.path() / "WorkSys/json/walletWork.json") << R"([{"Time":300,"walletNum":5}])";
  // The text breaks off before its closing brackets, and walletMisson is not written at all, which
  // gives one bad and one missing table. The level list was filled in SetUp, so finding it empty
  // shows that a failed load also clears the old rows.
  std::ofstream(resources.path() / "WorkSys/json/walletLevel.json") << R"([{"level":1,"exp":100)";
  LogCapture log;
  WorkTables::of(eng()).loading_jsonData(engine::Resources(resources.path()));
  EXPECT_EQ(WorkTables::of(eng()).WorkContentDataList.size(), 1u);
  EXPECT_TRUE(WorkTables::of(eng()).WorkLevelDataList.empty());
  for (const char* path : {"WorkSys/json/walletLevel", "WorkSys/json/walletMisson"})
    EXPECT_NE(log.text().find(std::string("DataError! Path: ") + path), std::string::npos) << path;
}

}  // namespace
