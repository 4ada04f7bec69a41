/*
 * Opens and closes the cut-out mask over one control and moves the new-player guide along. A
 * request ends either in SetTarget on the sized hole or in closeMask, and update checks the target
 * each frame so the mask goes when its control does. The free functions find the live component
 * through the engine's shared service, and the two step functions act only when the stored step
 * matches.
 */
#include "ui/GuidanceMasks.h"

#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/GuidanceHole.h"
#include "ui/ShaderGuidanceControllers.h"

GuidanceMasks::Shared& GuidanceMasks::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void GuidanceMasks::awake() {
  of(engine()).current = this;
  closeMask();
}

void GuidanceMasks::update() {
  const engine::RectTransform* target = shownTarget();
  if (target && !target->gameObject().activeInHierarchy()) closeMask();
}

void GuidanceMasks::onDestroy() {
  // Clears the pointer only if it is still this object, because another component may have
  // published itself since.
  if (Shared& s = of(engine()); s.current == this) s.current = nullptr;
}

void GuidanceMasks::showRectMask(int id, bool isPauseGame, float timer) {
  // The sign is tested before the cast, since -1 would become a huge index. With 3 targets, ids 0
  // to 2 pass if their entry is set and active.
  const bool known = id >= 0 && static_cast<std::size_t>(id) < targetList.size() && targetList[id] &&
                     targetList[id]->gameObject().activeInHierarchy();
  if (!known || !b_Mask || !basic) return closeMask();
  b_Mask->setActive(true);
  basic->SetTarget(targetList[id], isPauseGame, timer);
}

void GuidanceMasks::showCircleMask(int id, bool isPauseGame, float timer) { showRectMask(id, isPauseGame, timer); }

void GuidanceMasks::closeMask() {
  if (circle) circle->ClearTaget();
  if (rect) rect->ClearTaget();
  if (basic) basic->ClearTaget();
  for (engine::GameObject* m : {c_Mask, r_Mask, b_Mask})
    if (m) m->setActive(false);
}

engine::RectTransform* GuidanceMasks::shownTarget() const {
  // A mask hidden through its parent counts as not shown.
  if (!b_Mask || !basic || !b_Mask->activeInHierarchy()) return nullptr;
  return basic->Target;
}

namespace newcomerGuide {

void walletClosed(engine::Engine& engine) {
  Player& data = Player::of(engine);
  if (data.getNewPlayerGuide() != 1) return;
  if (GuidanceMasks* masks = GuidanceMasks::of(engine).current) masks->showCircleMask(1, false, 0.3f);
  // The step advances even when no mask component is live.
  data.addNewPlayerGuide();
}

void levelMenuShown(engine::Engine& engine) {
  Player& data = Player::of(engine);
  if (data.getNewPlayerGuide() != 2) return;
  if (GuidanceMasks* masks = GuidanceMasks::of(engine).current) {
    masks->closeMask();
    masks->showRectMask(2, false, 0.3f);
  }
  data.addNewPlayerGuide();
}

void closeMasks(engine::Engine& engine) {
  if (GuidanceMasks* masks = GuidanceMasks::of(engine).current) masks->closeMask();
}

}  // namespace newcomerGuide
