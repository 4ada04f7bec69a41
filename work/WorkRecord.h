#pragma once
#include <utility>
#include <vector>

// The work record: wallet level and points, the job in progress, and today's allowances.
struct WorkRecord {
  float OnlineTime = 0.f;  // seconds of play counted today
  int Level = 0;           // wallet level, 0-based
  int Exp = 0;             // wallet points in total
  int WorkingID = -1;      // job in progress, -1 for none
  float WorkingTime = 0.f; // seconds left of that job
  std::vector<int> WorkingPassID;  // finished jobs waiting to be collected
  int FreeAddTime = 3;
  float FreeAddTime_WaitTime = 0.f;
  int VideoAddTime = 10;
  std::vector<int> MissionPassID;  // tasks collected today
  std::vector<std::pair<int, int>> MissionProgressList;  // task -> count, in first-seen order
};
