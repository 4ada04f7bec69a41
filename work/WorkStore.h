#pragma once
#include <string>
#include <vector>

#include "core/RecordJson.h"
#include "work/WorkRecord.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// The work store: wallet level and points, jobs, free and video money, daily tasks.
class WorkStore {
 public:
  static WorkStore& of(engine::Engine& engine);
  explicit WorkStore(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VLK_WorkData";
  // The moment of the last save made while the work clock ran ("yyyy-MM-dd HH:mm:ss"): the
  // clock makes up for the time since then when it starts again (WorkClock).
  static inline const std::string ClockKey = "ktGame_VLK_WorkClock";

  WorkRecord myData;

  // Run-time values, not stored.
  bool isOpen = true;
  bool isDataUpdate = false;  // a new day was seen during this run
  int maxFreeTime = 3;
  float OnlineTime = 0.f;    // live copy of myData.OnlineTime
  float AddWaitTime = 0.f;   // live free-money wait
  float workWaitTime = 0.f;  // live job countdown
  int willAddExp = 0;
  int MoneyType = 0;  // 0 video money, 1 free money, 2 job or task reward

  void loading_WorkData();
  // The record was loaded from the engine's store (saves reach it).
  bool loaded() const { return prefs_ != nullptr; }
  // Reads the stored JSON; "OnlineTime" and "WorkingTime" come back as whole seconds.
  static WorkRecord readUserData(const RecordJson& stored);
  static RecordJson toJson(const WorkRecord& data);
  // Copies the live values into the record, then writes it whole.
  void writeUserData();
  void clearData();

  void DataUpdate() {
    isDataUpdate = true;
    resetPending_ = true;
  }
  // The daily reset, once for each new day seen; players whose shown level is past 39 get more
  // free money.
  void DataUpdate2(int shownLevel);
  // Forgets a job in progress or finished jobs that the job table has no row for (a stored
  // record from another table): they could never be shown, finished or collected.
  void dropUnknownJobs();
  // While set, every save also stamps ClockKey with the engine clock's time (WorkClock).
  void setClockStamping(bool on) { clockStamping_ = on; }

  void addExp(int num);
  int getExp() { return myData.Exp; }
  int getLevel() { return myData.Level; }

  bool useFreeTime();
  int getFreeTime() { return myData.FreeAddTime; }
  float GetFreeAddTime_WaitTime() { return myData.FreeAddTime_WaitTime; }
  void DelFreeAddTime_WaitTime(float delTime);
  void SetFreeTime_WaitTime(float num);

  bool useVideoTime() { return myData.VideoAddTime > 0; }
  void delVideoTime();
  int getVideoTime() { return myData.VideoAddTime; }

  bool PlayWork(int id);
  void DelworkWaitTime(float delTime);
  void WorkPass(int id);
  void DelWorkPass(int id);
  bool isWorkPass() { return !myData.WorkingPassID.empty(); }
  const std::vector<int>& GetWorkingPassID() { return myData.WorkingPassID; }
  int GetWorkingID() { return myData.WorkingID; }

  void addMissionPassID(int id);
  bool getMissionPassID(int id);
  int GetMissionProgressList(int id);
  void AddMissionProgress(int id, int num);
  // Task id reached its target today: task 0 by whole seconds of play (its target is in
  // minutes), the others by their count. False for a task the table has no row for.
  bool isMissionDone(int id);

 private:
  engine::Engine& engine_;
  int& progressOf(int id);
  engine::Prefs* prefs_ = nullptr;
  bool resetPending_ = false;
  bool clockStamping_ = false;
};
