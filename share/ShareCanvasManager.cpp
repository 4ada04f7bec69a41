/*
 * Opens and closes the share windows and keeps their common parent in step with them. show and
 * hide switch a single window and then let refreshWindows decide about the parent, so switching a
 * window directly would leave the parent out of date. On enabling, a logged-in player's
 * invitations are fetched and passed through ShareStore, which decides whether the news window
 * opens.
 */
#include "share/ShareCanvasManager.h"

#include "core/FeatureWindows.h"
#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "share/ShareNet.h"
#include "share/ShareStore.h"
#include "ui/GuidanceMasks.h"
#include "ui/ScreenHooks.h"

ShareCanvasManager::Shared& ShareCanvasManager::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void ShareCanvasManager::awake() {
  of(engine()).current = this;
  for (engine::GameObject* w : {MainWindow, listWindow, newsWindow, crossPromotionWindow})
    if (w) w->setActive(false);
  refreshWindows();
  // The opener holds a plain this, so onDestroy has to take it out before the manager is gone.
  FeatureWindows::of(engine()).share = [this] { ShowMainWindow(); };
}

void ShareCanvasManager::onDestroy() {
  // Another manager may have become current in the meantime; its registration and opener must then
  // stay.
  if (Shared& s = of(engine()); s.current == this) {
    s.current = nullptr;
    FeatureWindows::of(engine()).share = nullptr;
  }
}

void ShareCanvasManager::onEnable() {
  engine::Engine& e = engine();
  if (!shareNet::loggedIn(e)) return;
  // The answer may come after this scene has gone.
  shareNet::postForData(
      e, names::wire::op::kUserInvite, [self = engine::WeakRef<ShareCanvasManager>(this)](const nlohmann::json& data) {
        ShareCanvasManager* mgr = self.get();
        if (!mgr) return;
        ShareStore& store = ShareStore::of(mgr->engine());
        // The check also fills tmpShowList, the list of new invitations, so it has to run before
        // the news window is shown.
        mgr->isShowNewsWindow = store.checkShow_ShareNews(shareNet::readInvitations(data));
        if (!mgr->isShowNewsWindow) return;
        // Without news the announced list has not changed, so there is nothing to write.
        store.save();
        mgr->show(mgr->newsWindow);
      });
}

void ShareCanvasManager::ShowMainWindow() {
  sendScreenEvent(engine(), names::analytics::share::kIconClick);
  show(MainWindow);
}

void ShareCanvasManager::ShowCrossPromotionWindow(int id) {
  namespace share = names::analytics::share;
  sendScreenEvent(engine(), id == 1 ? share::kPromotionGameClick : share::kPromotionMapClick);
  show(crossPromotionWindow);
}

void ShareCanvasManager::show(engine::GameObject* window) {
  newcomerGuide::closeMasks(engine());  // a window that opens takes the guidance mask away
  if (window) window->setActive(true);
  refreshWindows();
}

void ShareCanvasManager::hide(engine::GameObject* window) {
  if (window) window->setActive(false);
  refreshWindows();
}

void ShareCanvasManager::refreshWindows() {
  if (windows && windows->activeSelf() != anyWindowShown()) windows->setActive(anyWindowShown());
}

bool ShareCanvasManager::anyWindowShown() const {
  // This asks activeSelf and not the state in the hierarchy: under a parent that is off no window
  // counts as active there, and refreshWindows would never switch the parent on.
  for (engine::GameObject* w : {MainWindow, listWindow, newsWindow, crossPromotionWindow})
    if (w && w->activeSelf()) return true;
  return false;
}
