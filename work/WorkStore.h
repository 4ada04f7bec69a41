#pragma once
#include <vector>

#include "core/RecordStore.h"
#include "work/WorkRecord.h"

namespace engine {
class Engine;
}

// The work store: wallet level and points, jobs, free and video money, daily tasks.
class WorkStore {
 public:
  static WorkStore& of(engine::Engine& engine);
  static const RecordFormat<WorkRecord>& format();
  explicit WorkStore(engine::Engine& engine) : engine_(engine), store_(format()) {}

  WorkRecord& record() { return store_.record(); }
  const WorkRecord& record() const { return store_.record(); }

  // Run-time values, not stored.
  bool isOpen = true;
  int maxFreeTime = 3;
  float OnlineTime = 0.f;    // live copy of the record's playSeconds
  float AddWaitTime = 0.f;   // live free-money wait
  float workWaitTime = 0.f;  // live job countdown
  int willAddExp = 0;
  int MoneyType = 0;  // 0 video money, 1 free money, 2 job or task reward

  // Every key the stored record leaves out reads as 0 or empty, the job id included; the play
  // seconds and the job's seconds left come back as whole seconds.
  void load();
  // The record was loaded from the engine's store (saves reach it).
  bool loaded() const { return store_.loaded(); }
  // Copies the live values into the record, then writes it whole; while the work clock runs,
  // with the moment of the save under names::stores::kWorkClock (WorkClock).
  void save();
  void clearData();

  // The daily reset, written at once (inside the day stamp's write); players whose shown level
  // is past 39 get more free money.
  void resetDay(int shownLevel);
  // Forgets a job in progress or finished jobs that the job table has no row for (a stored
  // record from another table): they could never be shown, finished or collected.
  void dropUnknownJobs();
  // While set, every save also stamps the work clock's key with the engine clock's time.
  void setClockStamping(bool on) { clockStamping_ = on; }

  void addExp(int num);
  int getExp() const { return record().points; }
  int getLevel() const { return record().level; }

  bool useFreeTime();
  int getFreeTime() const { return record().freeMoneyLeft; }
  float GetFreeAddTime_WaitTime() const { return record().freeMoneyWait; }
  void DelFreeAddTime_WaitTime(float delTime);
  void SetFreeTime_WaitTime(float num);

  bool useVideoTime() const { return record().videoMoneyLeft > 0; }
  void delVideoTime();
  int getVideoTime() const { return record().videoMoneyLeft; }

  bool PlayWork(int id);
  void DelworkWaitTime(float delTime);
  void WorkPass(int id);
  void DelWorkPass(int id);
  bool isWorkPass() const { return !record().finishedJobs.empty(); }
  const std::vector<int>& GetWorkingPassID() const { return record().finishedJobs; }
  int GetWorkingID() const { return record().jobId; }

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
  RecordStore<WorkRecord> store_;
  bool clockStamping_ = false;
};
