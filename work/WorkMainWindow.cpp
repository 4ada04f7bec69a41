/*
 * Runs the wallet's main window: it mirrors the store's level, counts and waits, and starts the
 * ways to earn. The display is polled every frame, because the clock and the other windows change
 * the store without telling this one. Free money goes through the collect window, which reads what
 * is left in willAddExp and MoneyType, while video money is granted directly. Both spend from a
 * count of uses in the store.
 */
#include "work/WorkMainWindow.h"

#include <string>

#include "core/FeatureWindows.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "ui/ScreenHooks.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkStore.h"
#include "work/WorkTables.h"
#include "work/WorkTimeText.h"
#include "work/WorkWindows.h"

namespace {

namespace label = names::analytics::video::label;

void setText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

// Called every frame, so it touches the object only when the state really changes.
void setShown(engine::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->setActive(shown);
}

}  // namespace

// Filled here as well as in update, so the window does not come up with old values.
void WorkMainWindow::onEnable() {
  UpdataData();
  refreshWait();
}

void WorkMainWindow::update() {
  UpdataData();
  refreshWait();
}

void WorkMainWindow::UpdataData() {
  WorkStore& work = WorkStore::of(engine());
  const WorkTables& tables = WorkTables::of(engine());
  const int level = work.getLevel();
  // The bar runs between the threshold of the level below and that of the current one.
  parts.level.draw(level, work.getExp(), tables.previousLevelExp(level), tables.levelExp(level));
  setText(parts.lbFreeTime, Texts::of(engine()).format("{} times left today", work.getFreeTime()));
  setText(parts.lbVideoTime, Texts::of(engine()).format("{} times left today", work.getVideoTime()));
}

void WorkMainWindow::refreshWait() {
  WorkStore& work = WorkStore::of(engine());
  const bool waiting = work.AddWaitTime > 0.f;
  if (waiting) {
    // The countdown text is rebuilt only while a wait runs; afterwards the label is just hidden.
    setText(parts.lbFreeWait, Texts::of(engine()).format("Free Next Time:{}", workTimeText(work.AddWaitTime)));
    wakeAtNextSecond(engine(), work.AddWaitTime, true);
  }
  if (parts.lbFreeWait) setShown(&parts.lbFreeWait->gameObject(), waiting);
  // The mark needs both: no wait running and a use left today.
  setShown(parts.freeRedPoint, !waiting && work.getFreeTime() > 0);
  setShown(parts.missionRedPoint, tasksReady());
  setShown(parts.workRedPoint, jobsReady());
}

bool WorkMainWindow::tasksReady() {
  WorkStore& work = WorkStore::of(engine());
  const auto tasks = static_cast<int>(WorkTables::of(engine()).WorkMissionDataList.size());
  for (int id = 0; id < tasks; ++id)
    if (!work.getMissionPassID(id) && work.isMissionDone(id)) return true;
  return false;
}

bool WorkMainWindow::jobsReady() {
  WorkStore& work = WorkStore::of(engine());
  return work.isWorkPass() || work.workWaitTime == 0.f;
}

// The main window is left active under the list, as it is in GotoMission; the list's back button
// hides only the list.
void WorkMainWindow::GotoWorking() {
  ScreenHooks::of(engine()).click();
  sendScreenEvent(engine(), names::analytics::work::kJobsClick);
  parts.mgr->show(parts.mgr->WorkingWindow);
}

void WorkMainWindow::GotoMission() {
  ScreenHooks::of(engine()).click();
  sendScreenEvent(engine(), names::analytics::work::kTasksClick);
  parts.mgr->show(parts.mgr->missionWindow);
}

void WorkMainWindow::GotoCashOut() {
  ScreenHooks::of(engine()).click();
  FeatureWindows::open(FeatureWindows::of(engine()).wallet);
}

void WorkMainWindow::Close() {
  ScreenHooks::of(engine()).click();
  // With no other window up, this also switches off the common parent and its backdrop.
  parts.mgr->hide(&gameObject());
}

void WorkMainWindow::FreeMoney() {
  engine::Engine& e = engine();
  ScreenHooks::of(e).click();
  // Sent before the checks, so refused taps count as clicks too; kFreeClaimed follows only when
  // the money is given.
  sendScreenEvent(e, names::analytics::work::kFreeClick);
  WorkStore& work = WorkStore::of(e);
  // The wait is tested first, so a tap during it never reaches useFreeTime.
  if (work.AddWaitTime > 0.f) {
    showScreenTip(e, Texts::of(e).format("You can cash out again after {}", workTimeText(work.AddWaitTime)));
    return;
  }
  if (!work.useFreeTime()) {
    showScreenTip(e, "You can't cash out more times today, please come back tomorrow");
    return;
  }
  sendScreenEvent(e, names::analytics::work::kFreeClaimed);
  // Both values must be in place before the collect window is shown, since its onEnable works out
  // the offer from them. Type 1 selects the factor of 20.
  work.MoneyType = 1;
  work.willAddExp = e.random().range(50, 100);
  // Shown before this window is hidden, so the common parent stays active throughout the change.
  parts.mgr->show(parts.mgr->getMoneyWindow);
  parts.mgr->hide(&gameObject());
}

void WorkMainWindow::VideoMoney() {
  engine::Engine& e = engine();
  sendScreenEvent(e, names::analytics::work::kVideoClick);
  // Asked before the video, so that none is requested when no use is left.
  if (!WorkStore::of(e).useVideoTime()) {
    showScreenTip(e, "You can't cash out more times today");
    return;
  }
  ScreenHooks::of(e).click();
  // The answer may come after the window has gone, so it captures the engine and a weak reference,
  // not this.
  requestScreenVideo(e, label::kWorkCash, "钱包视频取钱", [&e, window = engine::WeakRef<WorkMainWindow>(this)] {
    WorkStore& work = WorkStore::of(e);
    // The video was watched: a use is spent and the task counts even if the window is gone.
    if (!work.useVideoTime()) return;
    sendScreenEvent(e, names::analytics::work::kVideoClaimed);
    // A flat amount, set only once the video has paid, so a video without an answer leaves the
    // store's offer untouched.
    work.willAddExp = 1500;
    work.MoneyType = 0;
    work.delVideoTime();
    work.AddMissionProgress(1, 1);
    // Without the window, the grant is made with a null manager and a null window.
    grantWithAnimation(e, window ? window->parts.mgr : nullptr, window.get() ? &window->gameObject() : nullptr);
  });
}
