/*
 * Raises the button's events: press and release after the base class has reacted, click only while
 * active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

void Button::pointerDown() {
  Selectable::pointerDown();
  onPress.invoke();
}

void Button::pointerUp() {
  Selectable::pointerUp();
  onRelease.invoke();
}

}  // namespace engine
