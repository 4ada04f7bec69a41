/*
 * Chooses what the autoplay player should press on the share canvas; it presses nothing itself but
 * hands back objects, with null for nothing to press now. iconIfDue gives the icons that lead to
 * the windows, and nextButton then works through whichever window shows. Flags and a start time
 * kept between calls carry the progress of one run, so asking has an effect: a list, download or
 * icon button counts as used once it is handed out.
 */
#include "share/ShareAutoplay.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiReach.h"
#include "share/ShareCanvasManager.h"
#include "ui/GuidanceMasks.h"

namespace {

bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

const engine::GameObject* child(const engine::GameObject* window, const std::string& path) {
  if (!window) return nullptr;
  return window->scene().findIncludingInactive(engine::scenePath(*window) + "/" + path);
}

}  // namespace

const engine::GameObject* ShareAutoplay::guidedButton() const {
  const GuidanceMasks* masks = GuidanceMasks::of(engine_).current;
  const engine::RectTransform* target = masks ? masks->shownTarget() : nullptr;
  return target ? &target->gameObject() : nullptr;
}

bool ShareAutoplay::owns(const engine::GameObject& popup) const {
  const ShareCanvasManager* mgr = ShareCanvasManager::of(engine_).current;
  return mgr && mgr->windows == &popup;
}

// Later entries of the list win: with MainWindow and listWindow both shown, the name is that of
// listWindow. With none shown, the name of their parent is left.
std::string ShareAutoplay::shownWindow() const {
  const ShareCanvasManager* mgr = ShareCanvasManager::of(engine_).current;
  std::string top = "ShareWindows";
  if (!mgr) return top;
  for (const engine::GameObject* w : {mgr->MainWindow, mgr->listWindow, mgr->newsWindow, mgr->crossPromotionWindow})
    if (shown(w)) top = "ShareWindows/" + w->name();
  return top;
}

// The main window comes last because the friends list opens over it: the list has to be closed
// before the window beneath gets its turn.
const engine::GameObject* ShareAutoplay::nextButton() {
  const ShareCanvasManager* mgr = ShareCanvasManager::of(engine_).current;
  if (!mgr) return nullptr;
  if (shown(mgr->newsWindow)) return child(mgr->newsWindow, "Panel/btnClose");
  if (shown(mgr->listWindow)) return child(mgr->listWindow, "Panel/btnClose");
  if (shown(mgr->crossPromotionWindow)) {
    const double now = engine_.time().time;
    // A negative panelSince_ means the panel has not been seen yet. Seen first at 130 s, it yields
    // null until 136 s, then the download button, and the close button on the call after that.
    if (panelSince_ < 0) panelSince_ = now;
    if (now - panelSince_ < kCarouselWatch) return nullptr;
    if (!downloaded_) {
      downloaded_ = true;
      return child(mgr->crossPromotionWindow, "Panel/btnDownload");
    }
    return child(mgr->crossPromotionWindow, "Panel/btnClose");
  }
  if (shown(mgr->MainWindow)) {
    if (!listSeen_) {
      listSeen_ = true;
      return child(mgr->MainWindow, "Panel/btnList");
    }
    return child(mgr->MainWindow, "Panel/btnClose");
  }
  return nullptr;
}

const engine::GameObject* ShareAutoplay::iconIfDue() {
  const double now = engine_.time().time;
  if (!shareVisited_ && now >= kShareAfter) {
    shareVisited_ = true;
    return engine_.find("UIUserInfo/BottomPanel/btnShare");
  }
  if (!gamesVisited_ && now >= kGamesAfter) {
    gamesVisited_ = true;
    return engine_.find("CanvasShare/Icons/btnNeiDao");
  }
  return nullptr;
}
