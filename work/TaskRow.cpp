/*
 * Shows one daily task as collected, done or still running, and acts on its buttons. InitItem()
 * picks the state from the store; for the play-time task update() then keeps the clock going and
 * calls InitItem() again once the task is done. Doing() leads to where a task is carried out, and
 * Get() marks it collected before handing the reward to the money window.
 */
#include "work/TaskRow.h"

#include <cmath>
#include <string>

#include "core/FeatureWindows.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "ui/ScreenHooks.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkStore.h"
#include "work/WorkTables.h"
#include "work/WorkTimeText.h"
#include "work/WorkWindows.h"

namespace {

// Task ids the program gives a meaning.
constexpr int kPlayTime = 0, kVideoMoney = 1, kJobs = 2, kLevels = 3, kTimedBonus = 4;

}  // namespace

void TaskRow::InitItem(int id) {
  ID = id;
  // Cleared first, so a row given another task, or an id outside the table, stops ticking.
  isUpdate = false;
  const auto& tasks = WorkTables::of(engine()).WorkMissionDataList;
  if (id < 0 || id >= static_cast<int>(tasks.size())) return;
  const WorkTask& task = tasks[static_cast<std::size_t>(id)];
  maxTime = task.maxTime;
  walletNum = task.walletNum;
  if (parts.LbTips) parts.LbTips->text = Texts::of(engine()).inLanguage(task.mission);
  if (parts.lbWalletNum) parts.lbWalletNum->text = "+" + std::to_string(walletNum);

  WorkStore& work = WorkStore::of(engine());
  // Collected is asked before done: a task past its goal can be both, and must not offer its
  // reward again.
  if (work.getMissionPassID(id)) {
    showOnly({parts.btnDoing, parts.btnPass, parts.btnGet}, parts.btnPass);
  } else if (work.isMissionDone(id)) {
    showOnly({parts.btnDoing, parts.btnPass, parts.btnGet}, parts.btnGet);
  } else {
    showOnly({parts.btnDoing, parts.btnPass, parts.btnGet}, parts.btnDoing);
    // Only the play-time task ticks; the others show a count such as 2/5, set once here.
    isUpdate = id == kPlayTime;
    if (parts.lbDoingText)
      parts.lbDoingText->text = isUpdate ? workTimeText(work.OnlineTime)
                                         : std::to_string(work.GetMissionProgressList(id)) + "/" + std::to_string(maxTime);
  }
}

void TaskRow::update() {
  if (!isUpdate) return;
  WorkStore& work = WorkStore::of(engine());
  if (work.isMissionDone(ID)) {
    InitItem(ID);
    return;
  }
  if (parts.lbDoingText) parts.lbDoingText->text = workTimeText(work.OnlineTime);
  // The text changes once a second, so the next wake is asked for then.
  wakeAtNextSecond(engine(), work.OnlineTime, false);
}

void TaskRow::Doing() {
  if (!mgr) return;
  // The play-time task falls to default: there is no window to lead to.
  switch (ID) {
    case kVideoMoney:
      mgr->show(mgr->MainWindow);
      mgr->hide(mgr->missionWindow);
      break;
    case kJobs:
      mgr->show(mgr->WorkingWindow);
      mgr->hide(mgr->missionWindow);
      break;
    case kLevels:  // back to the level
      mgr->hide(mgr->missionWindow);
      mgr->hide(mgr->MainWindow);
      break;
    case kTimedBonus:
      FeatureWindows::open(FeatureWindows::of(engine()).timedBonus);
      mgr->hide(mgr->missionWindow);
      break;
    default: break;
  }
}

void TaskRow::Get() {
  ScreenHooks::of(engine()).click();
  WorkStore& work = WorkStore::of(engine());
  // Once a day, and only when done: a second tap finds it collected.
  if (work.getMissionPassID(ID) || !work.isMissionDone(ID)) return;
  sendScreenEvent(engine(), names::analytics::work::kTaskFinished, std::to_string(ID));
  work.addMissionPassID(ID);
  showOnly({parts.btnDoing, parts.btnPass, parts.btnGet}, parts.btnPass);
  // No points are added here: the kind of reward and its amount are left in the store, set before
  // the money window opens.
  work.MoneyType = 2;
  work.willAddExp = walletNum;
  if (!mgr) return;
  mgr->hide(mgr->missionWindow);
  mgr->show(mgr->getMoneyWindow);
}
