/*
 * Shows and hides the work windows and drives the work clock. awake registers the manager, hides
 * its windows and listens for pauses, start sets the clock going, and update ticks it while
 * isStartTime is set. show and hide both refresh the common parent, which is on exactly while one
 * of the six windows is.
 */
#include "work/CanvasWorkingMgr.h"

#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "ui/WorkScreenHooks.h"
#include "work/KtGameWorkData.h"
#include "work/WorkClock.h"

CanvasWorkingMgr::Shared& CanvasWorkingMgr::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

// Also false when no manager is registered.
bool CanvasWorkingMgr::isOpen(engine::Engine& engine) {
  const CanvasWorkingMgr* mgr = of(engine)._ins;
  return mgr && mgr->anyWindowShown();
}

void CanvasWorkingMgr::awake() {
  of(engine())._ins = this;
  for (engine::GameObject* w : {MainWindow, WorkingWindow, missonWindow, getMoneyWindow, levelUPWindow, levelUPAni})
    hide(w);
  refreshWindows();
  pauseSubscription_ = engine().appEvents().OnApplicationPause.subscribe([this](bool paused) { pause(paused); });
}

void CanvasWorkingMgr::start() {
  KtGameWorkData::of(engine()).dropUnknownJobs();
  // In a paused app the clock is left off here; the resume event starts it through pause(false).
  if (!engine().appEvents().paused()) startClock();
  KtGameWorkData::of(engine()).DataUpdate2(ktGameData::of(engine()).showLevel);
}

void CanvasWorkingMgr::update() {
  if (!isStartTime) return;
  KtGameWorkData& work = KtGameWorkData::of(engine());
  // A new day that was only seen after this scene started (a late server answer) resets now.
  if (work.isDataUpdate) work.DataUpdate2(ktGameData::of(engine()).showLevel);
  // Unscaled time keeps the work running at its own pace when the game's time scale is slowed or
  // set to zero.
  WorkClock::of(engine()).tick(engine().time().unscaledDeltaTime);
}

void CanvasWorkingMgr::onDestroy() {
  // The subscription captured this, so it has to end before the object does.
  engine().appEvents().OnApplicationPause.unsubscribe(pauseSubscription_);
  stopClock();
  if (Shared& shared = of(engine()); shared._ins == this) shared._ins = nullptr;
}

void CanvasWorkingMgr::pause(bool paused) {
  if (paused)
    stopClock();
  else
    startClock();
}

void CanvasWorkingMgr::startClock() {
  WorkClock::of(engine()).start();
  isStartTime = true;
}

void CanvasWorkingMgr::stopClock() {
  // The flag lets the clock be stopped once per start: when a pause has stopped it already, the
  // stop in onDestroy does nothing.
  if (!isStartTime) return;
  WorkClock::of(engine()).stop();
  isStartTime = false;
}

void CanvasWorkingMgr::ShowMainWindow() {
  sendWorkEvent(engine(), "qianbao_click");
  show(MainWindow);
}

void CanvasWorkingMgr::show(engine::GameObject* window) {
  if (window) window->setActive(true);
  refreshWindows();
}

void CanvasWorkingMgr::hide(engine::GameObject* window) {
  if (window) window->setActive(false);
  refreshWindows();
}

void CanvasWorkingMgr::refreshWindows() {
  if (windows && windows->activeSelf() != anyWindowShown()) windows->setActive(anyWindowShown());
}

bool CanvasWorkingMgr::anyWindowShown() const {
  for (engine::GameObject* w : {MainWindow, WorkingWindow, missonWindow, getMoneyWindow, levelUPWindow, levelUPAni})
    if (w && w->activeSelf()) return true;
  return false;
}
