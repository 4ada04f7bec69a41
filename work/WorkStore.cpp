/*
 * Keeps the wallet's level and points, the timed job, the free and video allowances and the daily
 * task counts in one record, and writes that record to the preferences. Three times exist twice:
 * OnlineTime, AddWaitTime and workWaitTime are the live values, and save() copies them over the
 * record's fields, while load() copies the other way. A method that changes one of these times
 * must therefore set the live value before it saves, or the old time comes back. Job and task ids
 * are row positions in WorkTables.
 */
#include "work/WorkStore.h"

#include <algorithm>
#include <cmath>

#include "core/Names.h"
#include "economy/ServerBooks.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "work/WorkTables.h"

namespace {

bool contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

WorkStore& WorkStore::of(engine::Engine& engine) { return engine.services().get<WorkStore>(); }

const RecordFormat<WorkRecord>& WorkStore::format() {
  namespace key = names::record::work;
  static const RecordFormat<WorkRecord> format{
      names::stores::kWork, {},
      objectValue<WorkRecord>(
          {
              {key::kPlaySeconds, &WorkRecord::playSeconds, wholeSecondsValue()},
              {key::kLevel, &WorkRecord::level},
              {key::kPoints, &WorkRecord::points},
              {key::kJobId, &WorkRecord::jobId},
              {key::kJobSecondsLeft, &WorkRecord::jobSecondsLeft, wholeSecondsValue()},
              {key::kFinishedJobs, &WorkRecord::finishedJobs},
              {key::kFreeMoneyLeft, &WorkRecord::freeMoneyLeft},
              {key::kVideoMoneyLeft, &WorkRecord::videoMoneyLeft},
              {key::kFreeMoneyWait, &WorkRecord::freeMoneyWait},
              {key::kCollectedTasks, &WorkRecord::collectedTasks},
              {key::kTaskProgress, &WorkRecord::taskProgress, keyedCountsValue<int>(key::kTask, key::kCount)},
          },
          MissingKeys::ReadAsZero)};
  return format;
}

void WorkStore::save() {
  WorkRecord& r = record();
  r.playSeconds = OnlineTime;
  r.jobSecondsLeft = workWaitTime;
  r.freeMoneyWait = AddWaitTime;
  engine::Prefs* prefs = store_.prefs();
  // Without preferences the record already holds the live times, but nothing is written.
  if (!prefs) return;
  if (!clockStamping_) {
    store_.save();
    return;
  }
  // The record and the moment it was true reach the file together.
  const std::string text = store_.text();
  prefs->transaction([&] {
    prefs->setString(names::stores::kWork, text);
    prefs->setString(names::stores::kWorkClock, engine::Clock::dateTime(engine_.clock().now()));
  });
}

void WorkStore::load() {
  // The books hear of the level with every credit and cash-out.
  ServerBooks::of(engine_).workLevel = [this] { return getLevel(); };
  if (store_.read(engine_.prefs())) {
    OnlineTime = record().playSeconds;
    workWaitTime = record().jobSecondsLeft;
    AddWaitTime = record().freeMoneyWait;
    return;
  }
  // save() copies these into the record, so they are cleared first; values left from an earlier
  // run would be written otherwise.
  OnlineTime = workWaitTime = AddWaitTime = 0.f;
  save();
}

void WorkStore::clearData() {
  if (engine::Prefs* prefs = store_.prefs()) prefs->deleteKey(names::stores::kWork);
}

// Level, points, jobs and a running free-money wait carry over to the new day.
void WorkStore::resetDay(int shownLevel) {
  maxFreeTime = shownLevel > 39 ? 20 : 3;
  // The live value has to go too, since save() would put the old play time back into the record.
  OnlineTime = 0.f;
  record().playSeconds = 0.f;
  record().freeMoneyLeft = maxFreeTime;
  record().videoMoneyLeft = 10;
  record().collectedTasks.clear();
  record().taskProgress.clear();
  save();
}

void WorkStore::dropUnknownJobs() {
  // The tables must be loaded before this runs: with an empty job table the count is 0 and every
  // stored job would be dropped.
  const auto jobs = static_cast<int>(WorkTables::of(engine_).WorkContentDataList.size());
  const auto unknown = [jobs](int id) { return id < 0 || id >= jobs; };
  bool changed = false;
  if (record().jobId >= 0 && unknown(record().jobId)) {
    record().jobId = -1;
    workWaitTime = 0.f;
    changed = true;
  }
  changed |= std::erase_if(record().finishedJobs, unknown) > 0;
  if (changed) save();
}

void WorkStore::addExp(int num) {
  record().points += num;
  const auto& levels = WorkTables::of(engine_).WorkLevelDataList;
  // The level is the first row whose threshold is not reached yet; without such a row, or
  // with a level beyond the table, the level stays.
  auto level = static_cast<std::size_t>(std::max(record().level, 0));
  if (level < levels.size() && record().points >= levels[level].Exp) {
    // One grant can pass several levels. With thresholds 100, 300 and 600, a wallet at level 0
    // that reaches 350 points skips the first two rows and lands on level 2.
    for (std::size_t i = level; i < levels.size(); ++i)
      if (levels[i].Exp > record().points) {
        record().level = static_cast<int>(i);
        break;
      }
  }
  save();
}

bool WorkStore::useFreeTime() {
  if (record().freeMoneyLeft <= 0) return false;
  record().freeMoneyLeft -= 1;
  // The wait grows by two minutes with each use: with 3 uses a day the first leaves 2 and waits
  // 120 seconds, the second waits 240 and the third 360.
  AddWaitTime = static_cast<float>((maxFreeTime - record().freeMoneyLeft) * 120);
  save();
  return true;
}

// Takes the time off the wait as last saved, not off the live countdown, which is then
// overwritten. From 300 saved seconds, 100 leaves 200 and 400 leaves 0; a negative delTime drops
// the wait altogether.
void WorkStore::DelFreeAddTime_WaitTime(float delTime) {
  float& wait = record().freeMoneyWait;
  wait = delTime >= 0.f ? std::max(0.f, wait - delTime) : 0.f;
  AddWaitTime = wait;
  save();
}

void WorkStore::SetFreeTime_WaitTime(float num) {
  AddWaitTime = num;
  save();
}

// Does not check for zero itself, so ask useVideoTime() first.
void WorkStore::delVideoTime() {
  record().videoMoneyLeft -= 1;
  save();
}

bool WorkStore::PlayWork(int id) {
  if (record().jobId >= 0) return false;
  const auto& jobs = WorkTables::of(engine_).WorkContentDataList;
  if (id < 0 || id >= static_cast<int>(jobs.size())) return false;  // no such job
  record().jobId = id;
  workWaitTime = jobs[static_cast<std::size_t>(id)].Time;
  save();
  return true;
}

// Counts from the saved seconds like the free-money wait, but here a delTime of exactly 0 ends the
// countdown, where there it changes nothing.
void WorkStore::DelworkWaitTime(float delTime) {
  float& left = record().jobSecondsLeft;
  left = delTime > 0.f ? std::max(0.f, left - delTime) : 0.f;
  workWaitTime = left;
  save();
}

// An id is listed once however often it is reported, and the job slot is freed in the same write.
void WorkStore::WorkPass(int id) {
  if (!contains(record().finishedJobs, id)) record().finishedJobs.push_back(id);
  record().jobId = -1;
  save();
}

void WorkStore::DelWorkPass(int id) {
  auto& list = record().finishedJobs;
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
  save();
}

void WorkStore::addMissionPassID(int id) {
  if (contains(record().collectedTasks, id)) return;
  record().collectedTasks.push_back(id);
  save();
}

bool WorkStore::getMissionPassID(int id) { return contains(record().collectedTasks, id); }

// Adds an entry of 0 for a task not counted yet, so even a read can grow the list. The reference
// holds only until another entry is added.
int& WorkStore::progressOf(int id) {
  auto& list = record().taskProgress;
  auto it = std::find_if(list.begin(), list.end(), [id](const auto& p) { return p.first == id; });
  if (it == list.end()) return list.emplace_back(id, 0).second;
  return it->second;
}

int WorkStore::GetMissionProgressList(int id) { return progressOf(id); }

// Changes the record in memory only; the count reaches the preferences with the next save().
void WorkStore::AddMissionProgress(int id, int num) { progressOf(id) += num; }

bool WorkStore::isMissionDone(int id) {
  const auto& tasks = WorkTables::of(engine_).WorkMissionDataList;
  if (id < 0 || id >= static_cast<int>(tasks.size())) return false;
  const int target = tasks[static_cast<std::size_t>(id)].maxTime;
  // Whole seconds against minutes: a target of 5 needs 300, so 299.9 seconds count as 299 and are
  // not enough.
  if (id == 0) return std::floor(OnlineTime) >= target * 60.0;
  return GetMissionProgressList(id) >= target;
}
