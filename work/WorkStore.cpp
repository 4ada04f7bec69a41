#include "work/WorkStore.h"

#include <algorithm>
#include <cmath>

#include "core/RecordStore.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "work/WorkTables.h"

namespace {

std::vector<int> readIntList(const RecordJson& j, const char* key) {
  std::vector<int> list;
  if (const RecordJson* v = recordMember(j, key))
    for (const auto& e : recordArray(*v, key)) list.push_back(recordIntValue(e, key));
  return list;
}

bool contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

WorkStore& WorkStore::of(engine::Engine& engine) { return engine.services().get<WorkStore>(); }

WorkRecord WorkStore::readUserData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  // Every missing key reads as 0 or empty, the job id included.
  WorkRecord d;
  d.OnlineTime = static_cast<float>(recordRoundedInt(j, "OnlineTime"));
  d.Level = recordInt(j, "Level");
  d.Exp = recordInt(j, "Exp");
  d.WorkingID = recordInt(j, "WorkingID");
  d.WorkingTime = static_cast<float>(recordRoundedInt(j, "WorkingTime"));
  d.WorkingPassID = readIntList(j, "WorkingPassID");
  d.FreeAddTime = recordInt(j, "FreeAddTime");
  d.VideoAddTime = recordInt(j, "VideoAddTime");
  d.FreeAddTime_WaitTime = recordFloat(j, "FreeAddTime_WaitTime");
  d.MissionPassID = readIntList(j, "MissonPassID");
  if (const RecordJson* v = recordMember(j, "MissonProgressList"))
    for (const auto& e : recordArray(*v, "MissonProgressList")) {
      recordObject(e, "MissonProgressList[]");
      int key = recordInt(e, "key");
      int value = recordInt(e, "Value");
      auto it = std::find_if(d.MissionProgressList.begin(), d.MissionProgressList.end(),
                             [key](const auto& p) { return p.first == key; });
      if (it != d.MissionProgressList.end()) it->second = value;
      else d.MissionProgressList.emplace_back(key, value);
    }
  return d;
}

RecordJson WorkStore::toJson(const WorkRecord& d) {
  RecordJson progress = RecordJson::array();
  for (const auto& [key, value] : d.MissionProgressList) progress.push_back({{"key", key}, {"Value", value}});
  RecordJson j = RecordJson::object();
  j["OnlineTime"] = jsonFloat(d.OnlineTime);
  j["Level"] = d.Level;
  j["Exp"] = d.Exp;
  j["WorkingID"] = d.WorkingID;
  j["WorkingTime"] = jsonFloat(d.WorkingTime);
  j["WorkingPassID"] = d.WorkingPassID;
  j["FreeAddTime"] = d.FreeAddTime;
  j["VideoAddTime"] = d.VideoAddTime;
  j["FreeAddTime_WaitTime"] = jsonFloat(d.FreeAddTime_WaitTime);
  j["MissonPassID"] = d.MissionPassID;
  j["MissonProgressList"] = std::move(progress);
  return j;
}

void WorkStore::writeUserData() {
  myData.OnlineTime = OnlineTime;
  myData.WorkingTime = workWaitTime;
  myData.FreeAddTime_WaitTime = AddWaitTime;
  if (!prefs_) return;
  const std::string text = dumpRecord(toJson(myData));
  if (!clockStamping_) {
    prefs_->setString(Key, text);
    return;
  }
  // The record and the moment it was true reach the file together.
  prefs_->transaction([&] {
    prefs_->setString(Key, text);
    prefs_->setString(ClockKey, engine::Clock::dateTime(engine_.clock().now()));
  });
}

void WorkStore::loading_WorkData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readUserData(j); })) {
    OnlineTime = myData.OnlineTime;
    workWaitTime = myData.WorkingTime;
    AddWaitTime = myData.FreeAddTime_WaitTime;
    return;
  }
  myData = WorkRecord{};
  OnlineTime = workWaitTime = AddWaitTime = 0.f;
  writeUserData();
}

void WorkStore::clearData() {
  if (prefs_) prefs_->deleteKey(Key);
}

void WorkStore::DataUpdate2(int shownLevel) {
  // isDataUpdate stays set for the rest of the run; the reset itself runs once per new day, or
  // every level scene of that run would hand out the day's allowances again.
  if (!resetPending_) return;
  resetPending_ = false;
  maxFreeTime = shownLevel > 39 ? 20 : 3;
  OnlineTime = 0.f;
  myData.OnlineTime = 0.f;
  myData.FreeAddTime = maxFreeTime;
  myData.VideoAddTime = 10;
  myData.MissionPassID.clear();
  myData.MissionProgressList.clear();
  writeUserData();
}

void WorkStore::dropUnknownJobs() {
  const auto jobs = static_cast<int>(WorkTables::of(engine_).WorkContentDataList.size());
  const auto unknown = [jobs](int id) { return id < 0 || id >= jobs; };
  bool changed = false;
  if (myData.WorkingID >= 0 && unknown(myData.WorkingID)) {
    myData.WorkingID = -1;
    workWaitTime = 0.f;
    changed = true;
  }
  changed |= std::erase_if(myData.WorkingPassID, unknown) > 0;
  if (changed) writeUserData();
}

void WorkStore::addExp(int num) {
  myData.Exp += num;
  const auto& levels = WorkTables::of(engine_).WorkLevelDataList;
  // The level is the first row whose threshold is not reached yet; without such a row, or
  // with a level beyond the table, the level stays.
  auto level = static_cast<std::size_t>(std::max(myData.Level, 0));
  if (level < levels.size() && myData.Exp >= levels[level].Exp) {
    for (std::size_t i = level; i < levels.size(); ++i)
      if (levels[i].Exp > myData.Exp) {
        myData.Level = static_cast<int>(i);
        break;
      }
  }
  writeUserData();
}

bool WorkStore::useFreeTime() {
  if (myData.FreeAddTime <= 0) return false;
  myData.FreeAddTime -= 1;
  AddWaitTime = static_cast<float>((maxFreeTime - myData.FreeAddTime) * 120);
  writeUserData();
  return true;
}

void WorkStore::DelFreeAddTime_WaitTime(float delTime) {
  float& wait = myData.FreeAddTime_WaitTime;
  wait = delTime >= 0.f ? std::max(0.f, wait - delTime) : 0.f;
  AddWaitTime = wait;
  writeUserData();
}

void WorkStore::SetFreeTime_WaitTime(float num) {
  AddWaitTime = num;
  writeUserData();
}

void WorkStore::delVideoTime() {
  myData.VideoAddTime -= 1;
  writeUserData();
}

bool WorkStore::PlayWork(int id) {
  if (myData.WorkingID >= 0) return false;
  const auto& jobs = WorkTables::of(engine_).WorkContentDataList;
  if (id < 0 || id >= static_cast<int>(jobs.size())) return false;  // no such job
  myData.WorkingID = id;
  workWaitTime = jobs[static_cast<std::size_t>(id)].Time;
  writeUserData();
  return true;
}

void WorkStore::DelworkWaitTime(float delTime) {
  float& left = myData.WorkingTime;
  left = delTime > 0.f ? std::max(0.f, left - delTime) : 0.f;
  workWaitTime = left;
  writeUserData();
}

void WorkStore::WorkPass(int id) {
  if (!contains(myData.WorkingPassID, id)) myData.WorkingPassID.push_back(id);
  myData.WorkingID = -1;
  writeUserData();
}

void WorkStore::DelWorkPass(int id) {
  auto& list = myData.WorkingPassID;
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
  writeUserData();
}

void WorkStore::addMissionPassID(int id) {
  if (contains(myData.MissionPassID, id)) return;
  myData.MissionPassID.push_back(id);
  writeUserData();
}

bool WorkStore::getMissionPassID(int id) { return contains(myData.MissionPassID, id); }

int& WorkStore::progressOf(int id) {
  auto& list = myData.MissionProgressList;
  auto it = std::find_if(list.begin(), list.end(), [id](const auto& p) { return p.first == id; });
  if (it == list.end()) return list.emplace_back(id, 0).second;
  return it->second;
}

int WorkStore::GetMissionProgressList(int id) { return progressOf(id); }

void WorkStore::AddMissionProgress(int id, int num) { progressOf(id) += num; }

bool WorkStore::isMissionDone(int id) {
  const auto& tasks = WorkTables::of(engine_).WorkMissionDataList;
  if (id < 0 || id >= static_cast<int>(tasks.size())) return false;
  const int target = tasks[static_cast<std::size_t>(id)].maxTime;
  if (id == 0) return std::floor(OnlineTime) >= target * 60.0;
  return GetMissionProgressList(id) >= target;
}
