/*
 * Puts a holed mask over a listed control and ties it to the new-player step kept in the game
 * data. Both show requests take one path, which validates the id, activates the mask object and
 * hands the target to the hole. Anything invalid closes all masks instead, and update does the
 * same once the target is no longer active. The component publishes itself in awake, and the guide
 * functions do without a mask when none is published.
 */
#include "ui/NewplayerMaskMgr.h"

#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/BasicCircleGuidanceController.h"
#include "ui/ShaderGuidanceControllers.h"

NewplayerMaskMgr::Shared& NewplayerMaskMgr::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void NewplayerMaskMgr::awake() {
  of(engine())._Ins = this;
  closeMask();
}

void NewplayerMaskMgr::update() {
  const engine::RectTransform* target = shownTarget();
  if (target && !target->gameObject().activeInHierarchy()) closeMask();
}

void NewplayerMaskMgr::onDestroy() {
  // A later instance may already have taken the slot, so an older one must not clear it.
  if (Shared& s = of(engine()); s._Ins == this) s._Ins = nullptr;
}

void NewplayerMaskMgr::showRectMask(int id, bool isPauseGame, float timer) {
  // The order matters: range first, then the null entry, then the object's state, as each test
  // relies on the one before.
  const bool known = id >= 0 && static_cast<std::size_t>(id) < targetList.size() && targetList[id] &&
                     targetList[id]->gameObject().activeInHierarchy();
  if (!known || !b_Mask || !basic) return closeMask();
  b_Mask->setActive(true);
  basic->SetTarget(targetList[id], isPauseGame, timer);
}

void NewplayerMaskMgr::showCircleMask(int id, bool isPauseGame, float timer) { showRectMask(id, isPauseGame, timer); }

void NewplayerMaskMgr::closeMask() {
  // Controllers lose their targets as well as being hidden, so shownTarget has nothing stale to
  // report. Each pointer may be unset.
  if (circle) circle->ClearTaget();
  if (rect) rect->ClearTaget();
  if (basic) basic->ClearTaget();
  for (engine::GameObject* m : {c_Mask, r_Mask, b_Mask})
    if (m) m->setActive(false);
}

engine::RectTransform* NewplayerMaskMgr::shownTarget() const {
  if (!b_Mask || !basic || !b_Mask->activeInHierarchy()) return nullptr;
  return basic->Target;
}

namespace newcomerGuide {

void walletClosed(engine::Engine& engine) {
  ktGameData& data = ktGameData::of(engine);
  if (data.getNewPlayerGuide() != 1) return;
  if (NewplayerMaskMgr* masks = NewplayerMaskMgr::of(engine)._Ins) masks->showCircleMask(1, false, 0.3f);
  data.addNewPlayerGuide();
}

void levelMenuShown(engine::Engine& engine) {
  ktGameData& data = ktGameData::of(engine);
  // Any step other than 2 leaves both the masks and the counter untouched.
  if (data.getNewPlayerGuide() != 2) return;
  if (NewplayerMaskMgr* masks = NewplayerMaskMgr::of(engine)._Ins) {
    masks->closeMask();
    masks->showRectMask(2, false, 0.3f);
  }
  data.addNewPlayerGuide();
}

void closeMasks(engine::Engine& engine) {
  if (NewplayerMaskMgr* masks = NewplayerMaskMgr::of(engine)._Ins) masks->closeMask();
}

}  // namespace newcomerGuide
