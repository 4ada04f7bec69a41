/*
 * Holds an on/off state that clicks flip, with the check mark following it.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"

namespace engine {

void Toggle::awake() {
  Selectable::awake();
  if (graphic) graphic->setActive(isOn_);
}

void Toggle::setIsOn(bool on, bool notify) {
  // Set even when the state is unchanged, so the mark always matches.
  if (graphic) graphic->setActive(on);
  if (on == isOn_) return;
  isOn_ = on;
  if (notify) onValueChanged.invoke(on);
}

void Toggle::pointerClick() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

}  // namespace engine
