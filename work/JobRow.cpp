/*
 * One row of the job list, showing one of three buttons: start, working or collect. InitItem picks
 * the state from the store, which holds the running job, the finished jobs and the time left.
 * PlayWork moves the row to Doing, update moves it to Get when the time is up, and Get pays out
 * and returns it to Play.
 */
#include "work/JobRow.h"

#include <algorithm>
#include <string>

#include "core/Names.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ScreenHooks.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkStore.h"
#include "work/WorkTables.h"
#include "work/WorkTimeText.h"
#include "work/WorkWindows.h"

void JobRow::InitItem(int id) {
  ID = id;
  const auto& jobs = WorkTables::of(engine()).WorkContentDataList;
  // An id outside the table is remembered, but the row keeps the look it had.
  if (id < 0 || id >= static_cast<int>(jobs.size())) return;
  const WorkJob& job = jobs[static_cast<std::size_t>(id)];
  walletNum = job.walletNum;
  // The time is in seconds and part minutes are dropped: 90 shows as 1 min.
  if (parts.lbTips) parts.lbTips->text = Texts::of(engine()).format("Work {} min", static_cast<int>(job.Time / 60.f));
  if (parts.lbWalletNum) parts.lbWalletNum->text = "+" + std::to_string(walletNum);
  // The pictures are numbered from 1, so job 0 uses item1.
  if (parts.icon) parts.icon->sprite = "WorkSys/pic/item" + std::to_string(id + 1);

  WorkStore& work = WorkStore::of(engine());
  const auto& passed = work.GetWorkingPassID();
  // The running job is tested first, so an id that is also among the finished ones shows as Doing.
  if (work.GetWorkingID() == id)
    show(State::Doing);
  else if (std::find(passed.begin(), passed.end(), id) != passed.end())
    show(State::Get);
  else
    show(State::Play);
}

void JobRow::update() {
  if (!isUpdata) return;
  WorkStore& work = WorkStore::of(engine());
  if (work.GetWorkingID() != ID) {  // collected or replaced elsewhere
    InitItem(ID);
    return;
  }
  if (work.workWaitTime <= 0.f) {
    work.workWaitTime = 0.f;
    // The job is entered as finished in the store before the button changes, because Get pays only
    // for ids it finds there.
    work.WorkPass(ID);
    show(State::Get);
    return;
  }
  if (parts.lbTimeNum) parts.lbTimeNum->text = workTimeText(work.workWaitTime);
  wakeAtNextSecond(engine(), work.workWaitTime, true);
}

void JobRow::PlayWork() {
  ScreenHooks::of(engine()).click();
  // The store refuses the start by returning false; the row then stays as it is.
  if (!WorkStore::of(engine()).PlayWork(ID)) {
    showScreenTip(engine(), "Only one type of work at a time");
    return;
  }
  show(State::Doing);
}

void JobRow::Doing() {
  ScreenHooks::of(engine()).click();
  showScreenTip(engine(), "Working!");
}

void JobRow::Get() {
  ScreenHooks::of(engine()).click();
  WorkStore& work = WorkStore::of(engine());
  const auto& passed = work.GetWorkingPassID();
  // Only a finished job pays, and only once: a second tap finds it collected.
  if (std::find(passed.begin(), passed.end(), ID) == passed.end()) return;
  sendScreenEvent(engine(), names::analytics::work::kJobFinished, std::to_string(ID));
  show(State::Play);
  work.AddMissionProgress(2, 1);
  work.DelWorkPass(ID);
  // The kind and amount of the reward are left in the store before the collect window is shown, so
  // they are there when it opens.
  work.MoneyType = 2;
  work.willAddExp = walletNum;
  if (!mgr) return;
  mgr->hide(mgr->WorkingWindow);
  mgr->show(mgr->getMoneyWindow);
}

void JobRow::show(State state) {
  // Set for Doing alone, so rows in the other two states return from update at once.
  isUpdata = state == State::Doing;
  showOnly({parts.btnPlay, parts.btnDoing, parts.btnGet},
           state == State::Play ? parts.btnPlay : state == State::Doing ? parts.btnDoing : parts.btnGet);
  if (isUpdata && parts.lbTimeNum) parts.lbTimeNum->text = workTimeText(WorkStore::of(engine()).workWaitTime);
}
