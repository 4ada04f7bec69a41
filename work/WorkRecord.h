#pragma once
#include <utility>
#include <vector>

// The work record: wallet level and points, the job in progress, and today's allowances.
struct WorkRecord {
  float playSeconds = 0.f;        // seconds of play counted today
  int level = 0;                  // wallet level, 0-based
  int points = 0;                 // wallet points in total
  int jobId = -1;                 // job in progress, -1 for none
  float jobSecondsLeft = 0.f;     // seconds left of that job
  std::vector<int> finishedJobs;  // finished jobs waiting to be collected
  int freeMoneyLeft = 3;          // free money uses left today
  float freeMoneyWait = 0.f;      // seconds before the next free money
  int videoMoneyLeft = 10;        // video money uses left today
  std::vector<int> collectedTasks;                 // tasks collected today
  std::vector<std::pair<int, int>> taskProgress;  // task -> count, in first-seen order
};
