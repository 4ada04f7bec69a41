/*
 * Draws the wallet's main window and starts its two ways of earning points. The texts and red
 * points are read anew from the stored work data each frame, so nothing here has to be told of a
 * change. Free money sets an offer and hands over to the money window, while video money goes
 * straight to the experience animation once the video is watched.
 */
#include "work/wk_MainWindow.h"

#include <string>

#include "core/FeatureWindows.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "ui/WorkScreenHooks.h"
#include "work/CanvasWorkingMgr.h"
#include "work/KtGameWorkData.h"
#include "work/Kt_WorkJsonData.h"
#include "work/WorkTimeText.h"
#include "work/WorkWindows.h"

namespace {

void setText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

void setShown(engine::GameObject* o, bool shown) {
  // This runs every frame, so the object is touched only when its state really changes.
  if (o && o->activeSelf() != shown) o->setActive(shown);
}

}  // namespace

void wk_MainWindow::onEnable() {
  UpdataData();
  refreshWait();
}

void wk_MainWindow::update() {
  UpdataData();
  refreshWait();
}

void wk_MainWindow::UpdataData() {
  KtGameWorkData& work = KtGameWorkData::of(engine());
  const Kt_WorkJsonData& tables = Kt_WorkJsonData::of(engine());
  const int level = work.getLevel();
  // The bar runs from the points at which this level began to those at which it ends.
  parts.level.draw(level, work.getExp(), tables.previousLevelExp(level), tables.levelExp(level));
  setText(parts.lbFreeTime, std::to_string(work.getFreeTime()) + " times left today");
  setText(parts.lbVideoTime, std::to_string(work.getVideoTime()) + " times left today");
}

void wk_MainWindow::refreshWait() {
  KtGameWorkData& work = KtGameWorkData::of(engine());
  const bool waiting = work.AddWaitTime > 0.f;
  if (waiting) {
    setText(parts.lbFreeWait, "Free Next Time:" + workTimeText(work.AddWaitTime));
    // Asks for a frame at the next whole second, so that the countdown keeps moving while the
    // window rests.
    wakeAtNextSecond(engine(), work.AddWaitTime, true);
  }
  if (parts.lbFreeWait) setShown(&parts.lbFreeWait->gameObject(), waiting);
  // Free money is on offer only when no wait is running and uses are left today.
  setShown(parts.freeRedPoint, !waiting && work.getFreeTime() > 0);
  setShown(parts.missonRedPoint, tasksReady());
  setShown(parts.workRedPoint, jobsReady());
}

// True as soon as one task is done but not yet collected.
bool wk_MainWindow::tasksReady() {
  KtGameWorkData& work = KtGameWorkData::of(engine());
  const auto tasks = static_cast<int>(Kt_WorkJsonData::of(engine()).WorkMissonDataList.size());
  for (int id = 0; id < tasks; ++id)
    if (!work.getMissonPassID(id) && work.isMissonDone(id)) return true;
  return false;
}

bool wk_MainWindow::jobsReady() {
  KtGameWorkData& work = KtGameWorkData::of(engine());
  // Lit for a finished job waiting to be collected, and also when no countdown is running, so that
  // a new job can be started.
  return work.isWorkPass() || work.workWaitTime == 0.f;
}

void wk_MainWindow::GotoWorking() {
  WorkScreenHooks::of(engine()).click();
  sendWorkEvent(engine(), "qianbao_dagong_click");
  parts.mgr->show(parts.mgr->WorkingWindow);
}

void wk_MainWindow::GotoMisson() {
  WorkScreenHooks::of(engine()).click();
  sendWorkEvent(engine(), "qianbao_renwu_click");
  parts.mgr->show(parts.mgr->missonWindow);
}

void wk_MainWindow::GotoTixian() {
  WorkScreenHooks::of(engine()).click();
  FeatureWindows::open(FeatureWindows::of(engine()).wallet);
}

void wk_MainWindow::Close() {
  WorkScreenHooks::of(engine()).click();
  parts.mgr->hide(&gameObject());
}

void wk_MainWindow::FreeMoney() {
  engine::Engine& e = engine();
  WorkScreenHooks::of(e).click();
  sendWorkEvent(e, "qianbao_get_free_click");
  KtGameWorkData& work = KtGameWorkData::of(e);
  // The wait is tested before useFreeTime(), so a tap that comes too early does not spend a use.
  if (work.AddWaitTime > 0.f) {
    showWorkTip(e, "You can cash out again after " + workTimeText(work.AddWaitTime));
    return;
  }
  if (!work.useFreeTime()) {
    showWorkTip(e, "You can't cash out more times today, please come back tomorrow");
    return;
  }
  sendWorkEvent(e, "qianbao_get_free_success");
  // Both values must be set before the money window is shown, because it reads them when enabled;
  // type 1 makes its larger offer 20 times this one.
  work.MoneyType = 1;
  work.willAddExp = e.random().range(50, 100);
  parts.mgr->show(parts.mgr->getMoneyWindow);
  parts.mgr->hide(&gameObject());
}

void wk_MainWindow::VideoMoney() {
  engine::Engine& e = engine();
  sendWorkEvent(e, "qianbao_get_shipin_click");
  // Only asks whether a use is left; the use is spent after the video, so one that is not watched
  // to the end costs nothing.
  if (!KtGameWorkData::of(e).useVideoTime()) {
    showWorkTip(e, "You can't cash out more times today");
    return;
  }
  WorkScreenHooks::of(e).click();
  // The limit is tested again when the video ends, as the last use may have been spent meanwhile.
  // The window is held weakly because it can be destroyed while the video plays.
  requestWorkVideo(e, "qianbao_shipinquqian", "钱包视频取钱", [&e, window = engine::WeakRef<wk_MainWindow>(this)] {
    KtGameWorkData& work = KtGameWorkData::of(e);
    // The video was watched: a use is spent and the task counts even if the window is gone.
    if (!work.useVideoTime()) return;
    sendWorkEvent(e, "qianbao_get_shipin_success");
    work.willAddExp = 1500;
    work.MoneyType = 0;
    work.delVideoTime();
    // Task 1 counts the video money collected today.
    work.AddMissonProgress(1, 1);
    // With the window gone there is no manager to pass, and the points are granted at once without
    // the animation.
    grantWithAnimation(e, window ? window->parts.mgr : nullptr, window.get() ? &window->gameObject() : nullptr);
  });
}
