/*
 * Switches the work windows on and off and ties the work clock to the scene and to the app's
 * pauses. show and hide both end in refreshWindows, which keeps the common parent in step with its
 * windows. awake publishes the manager, start sets the clock going, pause events stop and restart
 * it, and onDestroy undoes all three.
 */
#include "work/WorkCanvasManager.h"

#include "core/Names.h"
#include "engine/Engine.h"
#include "ui/ScreenHooks.h"
#include "work/WorkClock.h"
#include "work/WorkStore.h"

WorkCanvasManager::Shared& WorkCanvasManager::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

bool WorkCanvasManager::isOpen(engine::Engine& engine) {
  const WorkCanvasManager* mgr = of(engine).current;
  return mgr && mgr->anyWindowShown();
}

void WorkCanvasManager::awake() {
  of(engine()).current = this;
  for (engine::GameObject* w : {MainWindow, WorkingWindow, missionWindow, getMoneyWindow, levelUPWindow, levelUPAni})
    hide(w);
  refreshWindows();
  pauseSubscription_ = engine().appEvents().OnApplicationPause.subscribe([this](bool paused) { pause(paused); });
}

void WorkCanvasManager::start() {
  // Done ahead of startClock, whose catch-up takes time off the job in progress.
  WorkStore::of(engine()).dropUnknownJobs();
  // If the app is paused at this point, the resume event starts the clock instead.
  if (!engine().appEvents().paused()) startClock();
}

void WorkCanvasManager::update() {
  if (!isStartTime) return;
  // Unscaled time, so the waits run on when game time is slowed or stopped.
  WorkClock::of(engine()).tick(engine().time().unscaledDeltaTime);
}

void WorkCanvasManager::onDestroy() {
  engine().appEvents().OnApplicationPause.unsubscribe(pauseSubscription_);
  stopClock();
  // Cleared only if it still points here: when another manager has already woken, its entry must
  // stay.
  if (Shared& shared = of(engine()); shared.current == this) shared.current = nullptr;
}

void WorkCanvasManager::pause(bool paused) {
  if (paused)
    stopClock();
  else
    startClock();
}

void WorkCanvasManager::startClock() {
  WorkClock::of(engine()).start();
  // Set even if WorkClock::start declined to run; tick and stop do nothing on a clock that is not
  // running.
  isStartTime = true;
}

void WorkCanvasManager::stopClock() {
  if (!isStartTime) return;
  WorkClock::of(engine()).stop();
  isStartTime = false;
}

void WorkCanvasManager::ShowMainWindow() {
  sendScreenEvent(engine(), names::analytics::work::kOpen);
  show(MainWindow);
}

void WorkCanvasManager::show(engine::GameObject* window) {
  if (window) window->setActive(true);
  refreshWindows();
}

void WorkCanvasManager::hide(engine::GameObject* window) {
  if (window) window->setActive(false);
  refreshWindows();
}

// Hiding the last window before showing the next one turns the parent off and on again; showing
// first keeps it active.
void WorkCanvasManager::refreshWindows() {
  if (windows && windows->activeSelf() != anyWindowShown()) windows->setActive(anyWindowShown());
}

bool WorkCanvasManager::anyWindowShown() const {
  for (engine::GameObject* w : {MainWindow, WorkingWindow, missionWindow, getMoneyWindow, levelUPWindow, levelUPAni})
    if (w && w->activeSelf()) return true;
  return false;
}
