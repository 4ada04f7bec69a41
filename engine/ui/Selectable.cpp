/*
 * Tints a control's target graphic from its own switch, the pointer's press and the shown focus.
 * Each state change ends in applyTint, which works the colour out afresh; lateUpdate repeats it
 * because nothing here is told when a CanvasGroup above changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::awake() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
  applyTint();
}

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  // Otherwise a control disabled in mid-press would look pressed when enabled again.
  if (!on) pressed_ = false;
  applyTint();
}

bool Selectable::isInteractable() const {
  if (!interactable_) return false;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* g = t->gameObject().getComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

void Selectable::pointerDown() {
  pressed_ = true;
  applyTint();
}

void Selectable::pointerUp() {
  pressed_ = false;
  applyTint();
}

void Selectable::onDisable() {
  pressed_ = false;
  applyTint();
}

void Selectable::lateUpdate() { applyTint(); }

void Selectable::setFocusShown(bool on) {
  // A repeated call must not grow the control twice, from 1.08 to about 1.17, and lose the rest
  // scale.
  if (on == focusShown_) return;
  focusShown_ = on;
  // A tint alone cannot brighten a control, so the focused one also grows a little; it goes
  // back unless something else has scaled it meanwhile.
  Transform& t = transform();
  if (on) {
    restScale_ = t.localScale();
    t.setLocalScale(restScale_ * kFocusGrowth);
  } else if (t.localScale() == restScale_ * kFocusGrowth) {
    t.setLocalScale(restScale_);
  }
  applyTint();
}

// Disabled outranks pressed, and pressed outranks focus.
void Selectable::applyTint() {
  if (!targetGraphic) return;
  targetGraphic->stateTint = !isInteractable() ? disabledColor
                            : pressed_        ? pressedColor
                            : focusShown_     ? focusedColor
                                              : normalColor;
}

}  // namespace engine
