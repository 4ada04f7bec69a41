/*
 * Works out which button an automatic player should press next on the work screens; it returns the
 * object and presses nothing itself. walletButtonIfDue decides between visits whether going in is
 * worthwhile, then shownWindow and nextButton steer through the windows one press at a time. The
 * entry and the main window both ask due(), so the wallet is offered for the same reasons the main
 * window then acts on. Windows are reached through WorkCanvasManager::current, and with no manager
 * the answers are null, false or the bare parent name.
 */
#include "work/WorkAutoplay.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ui/UiReach.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkStore.h"
#include "work/WorkTables.h"

namespace {

// The object at a path under a work window ("Panel/btnBack"), shown or not.
const engine::GameObject* child(const engine::GameObject* window, const std::string& path) {
  if (!window) return nullptr;
  return window->scene().findIncludingInactive(engine::scenePath(*window) + "/" + path);
}

bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

// The first row of a list window whose collect button shows.
const engine::GameObject* collectable(const engine::GameObject* window, const std::string& row, std::size_t rows) {
  // Rows are looked up by index in their names, "WorkItem0", "WorkItem1" and so on; a row that is
  // not there gives null, which shown() turns down, so the search goes on.
  for (std::size_t i = 0; i < rows; ++i)
    if (const auto* get = child(window, "Panel/List/" + row + std::to_string(i) + "/btnGet"); shown(get)) return get;
  return nullptr;
}

struct Due {
  bool freeMoney = false, jobs = false, tasks = false;
  bool any() const { return freeMoney || jobs || tasks; }
};

Due due(engine::Engine& engine) {
  WorkStore& work = WorkStore::of(engine);
  Due d;
  d.freeMoney = work.AddWaitTime <= 0.f && work.getFreeTime() > 0;
  // Wider than WorkMainWindow::jobsReady: a negative working id also counts, because with no job
  // running there is one to start.
  d.jobs = work.isWorkPass() || work.GetWorkingID() < 0 || work.workWaitTime <= 0.f;
  const auto tasks = static_cast<int>(WorkTables::of(engine).WorkMissionDataList.size());
  // A task is due when its goal is met but it is not yet marked as passed, the same test as
  // WorkMainWindow::tasksReady.
  for (int id = 0; id < tasks; ++id) d.tasks |= !work.getMissionPassID(id) && work.isMissionDone(id);
  return d;
}

}  // namespace

bool WorkAutoplay::owns(const engine::GameObject& popup) const {
  const WorkCanvasManager* mgr = WorkCanvasManager::of(engine_).current;
  return mgr && mgr->windows == &popup;
}

std::string WorkAutoplay::shownWindow() const {
  const WorkCanvasManager* mgr = WorkCanvasManager::of(engine_).current;
  if (!mgr) return "WorkWindows";
  // Later windows draw over earlier ones.
  std::string top = "WorkWindows";
  // The list follows the order in which buildWorkCanvas creates the windows, and the last one
  // shown wins: with the main and jobs windows both up, the jobs window is named. Keep the two
  // orders alike.
  for (const engine::GameObject* w : {mgr->MainWindow, mgr->WorkingWindow, mgr->missionWindow, mgr->getMoneyWindow,
                                      mgr->levelUPAni, mgr->levelUPWindow})
    if (shown(w)) top = "WorkWindows/" + w->name();
  return top;
}

const engine::GameObject* WorkAutoplay::nextButton() const {
  const WorkCanvasManager* mgr = WorkCanvasManager::of(engine_).current;
  if (!mgr || shown(mgr->levelUPAni)) return nullptr;
  WorkStore& work = WorkStore::of(engine_);
  const WorkTables& tables = WorkTables::of(engine_);
  if (shown(mgr->getMoneyWindow)) {
    // WorkCollectWindow hides btnClose for its first seconds, so until it shows the video button
    // is the answer, and from then on the plain amount.
    const engine::GameObject* take = child(mgr->getMoneyWindow, "Panel/btnClose");
    return shown(take) ? take : child(mgr->getMoneyWindow, "Panel/btnDouble");
  }
  if (shown(mgr->levelUPWindow)) return child(mgr->levelUPWindow, "Panel/btnOk");
  if (shown(mgr->WorkingWindow)) {
    if (const auto* get = collectable(mgr->WorkingWindow, "WorkItem", tables.WorkContentDataList.size())) return get;
    if (work.GetWorkingID() < 0) return child(mgr->WorkingWindow, "Panel/List/WorkItem0/btnPlay");
    return child(mgr->WorkingWindow, "Panel/btnBack");
  }
  if (shown(mgr->missionWindow)) {
    if (const auto* get = collectable(mgr->missionWindow, "MissonItem", tables.WorkMissionDataList.size())) return get;
    return child(mgr->missionWindow, "Panel/btnBack");
  }
  // The main window stays active under the list windows it opens, so it is tested last; tested
  // earlier it would hide their buttons from the player.
  if (!shown(mgr->MainWindow)) return nullptr;
  const Due d = due(engine_);
  if (d.freeMoney) return child(mgr->MainWindow, "Panel/FreeMoney/Button");
  if (d.jobs) return child(mgr->MainWindow, "Panel/btnWorking");
  if (d.tasks) return child(mgr->MainWindow, "Panel/btnMisson");
  return child(mgr->MainWindow, "Panel/btnClose");
}

const engine::GameObject* WorkAutoplay::walletButtonIfDue() {
  const WorkCanvasManager* mgr = WorkCanvasManager::of(engine_).current;
  if (!mgr) return nullptr;
  const double now = engine_.time().time;
  // While a window shows, the time moves along with it, so the wait runs from the closing: closed
  // at 100 s, the button is not offered before 120 s.
  if (mgr->anyWindowShown()) lastOpen_ = now;
  if (now - lastOpen_ < kRevisitSeconds || !due(engine_).any()) return nullptr;
  // Also set when the button is handed out, so a press that opens nothing is not repeated on the
  // next call.
  lastOpen_ = now;
  return engine_.find("CanvasSceneWorking/btSceneWorking");
}
