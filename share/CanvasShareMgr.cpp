/*
 * Opens and closes the sharing windows of a scene and keeps the windows object active while at
 * least one of them is. Both show and hide end in refreshWindows, which works that out from the
 * windows' own flags, so a window should be closed through hide and not by its own setActive.
 * awake publishes the instance and the share hook, and onDestroy takes them back.
 */
#include "share/CanvasShareMgr.h"

#include "core/FeatureWindows.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "share/ShareNet.h"
#include "share/ktGameShareData.h"
#include "ui/NewplayerMaskMgr.h"
#include "ui/WorkScreenHooks.h"

CanvasShareMgr::Shared& CanvasShareMgr::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void CanvasShareMgr::awake() {
  of(engine())._ins = this;
  for (engine::GameObject* w : {MainWindow, listWindow, newsWindow, neiDaoWindow})
    if (w) w->setActive(false);
  refreshWindows();
  FeatureWindows::of(engine()).share = [this] { ShowMainWindow(); };
}

void CanvasShareMgr::onDestroy() {
  // A newer instance may have put itself in _ins already, and its entry and hook must survive the
  // end of this one. The hook holds a bare this, so it has to be cleared when its owner goes.
  if (Shared& s = of(engine()); s._ins == this) {
    s._ins = nullptr;
    FeatureWindows::of(engine()).share = nullptr;
  }
}

void CanvasShareMgr::onEnable() {
  engine::Engine& e = engine();
  if (!shareNet::loggedIn(e)) return;
  // The answer may come after this scene has gone.
  shareNet::postForData(e, "userInvite", [self = engine::WeakRef<CanvasShareMgr>(this)](const nlohmann::json& data) {
    CanvasShareMgr* mgr = self.get();
    if (!mgr) return;
    ktGameShareData& store = ktGameShareData::of(mgr->engine());
    mgr->isShowNewsWindow = store.checkShow_ShareNews(shareNet::readInvitations(data));
    if (!mgr->isShowNewsWindow) return;
    store.writeData();
    mgr->show(mgr->newsWindow);
  });
}

void CanvasShareMgr::ShowMainWindow() {
  sendWorkEvent(engine(), "fenxiang_icon_click");
  show(MainWindow);
}

void CanvasShareMgr::ShowNeiDaoWindow(int id) {
  // The id picks just the event that is reported; the same window opens for either.
  sendWorkEvent(engine(), id == 1 ? "waidao_game_click" : "waidao_map_click");
  show(neiDaoWindow);
}

void CanvasShareMgr::show(engine::GameObject* window) {
  newcomerGuide::closeMasks(engine());  // a window that opens takes the guidance mask away
  if (window) window->setActive(true);
  refreshWindows();
}

void CanvasShareMgr::hide(engine::GameObject* window) {
  if (window) window->setActive(false);
  refreshWindows();
}

void CanvasShareMgr::refreshWindows() {
  // show closes no other window, so two can be open at once, and hiding one then leaves windows
  // active. setActive is called only on a change.
  if (windows && windows->activeSelf() != anyWindowShown()) windows->setActive(anyWindowShown());
}

bool CanvasShareMgr::anyWindowShown() const {
  for (engine::GameObject* w : {MainWindow, listWindow, newsWindow, neiDaoWindow})
    if (w && w->activeSelf()) return true;
  return false;
}
