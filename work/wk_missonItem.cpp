/*
 * Runs one row of the daily task list: its text, its progress, and the button for doing,
 * collecting or collected. InitItem() picks the state and has to run before the row is used;
 * update() then keeps only the play-time task moving. Doing() leads to the place where the task is
 * done, and Get() passes the reward to the money window.
 */
#include "work/wk_missonItem.h"

#include <cmath>
#include <string>

#include "core/FeatureWindows.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "ui/WorkScreenHooks.h"
#include "work/CanvasWorkingMgr.h"
#include "work/KtGameWorkData.h"
#include "work/Kt_WorkJsonData.h"
#include "work/WorkTimeText.h"
#include "work/WorkWindows.h"

namespace {

// Task ids the program gives a meaning.
constexpr int kPlayTime = 0, kVideoMoney = 1, kJobs = 2, kLevels = 3, kTimedBonus = 4;

}  // namespace

void wk_missonItem::InitItem(int id) {
  ID = id;
  // Stops the ticking left from an earlier task when the row is filled again.
  isUpdate = false;
  const auto& tasks = Kt_WorkJsonData::of(engine()).WorkMissonDataList;
  if (id < 0 || id >= static_cast<int>(tasks.size())) return;
  const walletMisson& task = tasks[static_cast<std::size_t>(id)];
  maxTime = task.maxTime;
  walletNum = task.walletNum;
  if (parts.LbTips) parts.LbTips->text = task.misson;
  if (parts.lbWalletNum) parts.lbWalletNum->text = "+" + std::to_string(walletNum);

  KtGameWorkData& work = KtGameWorkData::of(engine());
  // Collected is tested first, because a collected task still counts as done and would offer its
  // reward again.
  if (work.getMissonPassID(id)) {
    showOnly({parts.btnDoing, parts.btnPass, parts.btnGet}, parts.btnPass);
  } else if (work.isMissonDone(id)) {
    showOnly({parts.btnDoing, parts.btnPass, parts.btnGet}, parts.btnGet);
  } else {
    showOnly({parts.btnDoing, parts.btnPass, parts.btnGet}, parts.btnDoing);
    // Only the play-time task changes while the list is open. It shows a running time such as
    // 12:05, the others a count such as 3/10.
    isUpdate = id == kPlayTime;
    if (parts.lbDoingText)
      parts.lbDoingText->text = isUpdate ? workTimeText(work.OnlineTime)
                                         : std::to_string(work.GetMissonProgressList(id)) + "/" + std::to_string(maxTime);
  }
}

void wk_missonItem::update() {
  if (!isUpdate) return;
  KtGameWorkData& work = KtGameWorkData::of(engine());
  if (work.isMissonDone(ID)) {
    // Fills the row again to switch it to the collect button, which also ends the ticking.
    InitItem(ID);
    return;
  }
  if (parts.lbDoingText) parts.lbDoingText->text = workTimeText(work.OnlineTime);
  // The play time counts up, so the next frame is due when it reaches the following whole second.
  wakeAtNextSecond(engine(), work.OnlineTime, false);
}

void wk_missonItem::Doing() {
  if (!mgr) return;
  switch (ID) {
    case kVideoMoney:
      mgr->show(mgr->MainWindow);
      mgr->hide(mgr->missonWindow);
      break;
    case kJobs:
      mgr->show(mgr->WorkingWindow);
      mgr->hide(mgr->missonWindow);
      break;
    case kLevels:  // back to the level
      mgr->hide(mgr->missonWindow);
      mgr->hide(mgr->MainWindow);
      break;
    case kTimedBonus:
      FeatureWindows::open(FeatureWindows::of(engine()).timedBonus);
      mgr->hide(mgr->missonWindow);
      break;
    // The play-time task has no place to go to; it advances by itself.
    default: break;
  }
}

void wk_missonItem::Get() {
  WorkScreenHooks::of(engine()).click();
  KtGameWorkData& work = KtGameWorkData::of(engine());
  // Once a day, and only when done: a second tap finds it collected.
  if (work.getMissonPassID(ID) || !work.isMissonDone(ID)) return;
  sendWorkEvent(engine(), "qianbao_renwu_finish", std::to_string(ID));
  // Marked as collected before the reward is handed on, so that another tap is turned away by the
  // test above.
  work.addMissonPassID(ID);
  showOnly({parts.btnDoing, parts.btnPass, parts.btnGet}, parts.btnPass);
  // Set before the money window is shown, since it reads the type and the points when enabled.
  work.MoneyType = 2;
  work.willAddExp = walletNum;
  if (!mgr) return;
  mgr->hide(mgr->missonWindow);
  mgr->show(mgr->getMoneyWindow);
}
