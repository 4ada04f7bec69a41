#pragma once
#include <string>
#include <vector>

#include "core/RecordJson.h"
#include "work/workingData.h"

namespace engine {
class Prefs;
}

// The work store: wallet level and points, jobs, free and video money, daily tasks.
class KtGameWorkData {
 public:
  static inline const std::string Key = "ktGame_VLK_WorkData";

  static inline workingData myData;

  // Run-time values, not stored.
  static inline bool isOpen = true;
  static inline bool isDataUpdate = false;  // a new day was seen during this run
  static inline int maxFreeTime = 3;
  static inline float OnlineTime = 0.f;    // live copy of myData.OnlineTime
  static inline float AddWaitTime = 0.f;   // live free-money wait
  static inline float workWaitTime = 0.f;  // live job countdown
  static inline int willAddExp = 0;
  static inline int MoneyType = 0;  // 0 video money, 1 free money, 2 job or task reward

  static void loading_WorkData(engine::Prefs& prefs);
  // Reads the stored JSON; "OnlineTime" and "WorkingTime" come back as whole seconds.
  static workingData readUserData(const RecordJson& stored);
  static RecordJson toJson(const workingData& data);
  // Copies the live values into the record, then writes it whole.
  static void writeUserData();
  static void clearData();

  static void DataUpdate() { isDataUpdate = true; }
  // The daily reset, once a new day was seen; players past level 39 get more free money.
  static void DataUpdate2();

  static void addExp(int num);
  static int getExp() { return myData.Exp; }
  static int getLevel() { return myData.Level; }

  static bool useFreeTime();
  static int getFreeTime() { return myData.FreeAddTime; }
  static float GetFreeAddTime_WaitTime() { return myData.FreeAddTime_WaitTime; }
  static void DelFreeAddTime_WaitTime(float delTime);
  static void SetFreeTime_WaitTime(float num);

  static bool useVideoTime() { return myData.VideoAddTime > 0; }
  static void delVideoTime();
  static int getVideoTime() { return myData.VideoAddTime; }

  static bool PlayWork(int id);
  static void DelworkWaitTime(float delTime);
  static void WorkPass(int id);
  static void DelWorkPass(int id);
  static bool isWorkPass() { return !myData.WorkingPassID.empty(); }
  static const std::vector<int>& GetWorkingPassID() { return myData.WorkingPassID; }
  static int GetWorkingID() { return myData.WorkingID; }

  static void addMissonPassID(int id);
  static bool getMissonPassID(int id);
  static int GetMissonProgressList(int id);
  static void AddMissonProgress(int id, int num);

 private:
  static int& progressOf(int id);
  static inline engine::Prefs* prefs_ = nullptr;
};
