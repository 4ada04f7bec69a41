#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

// An on/off switch: a click flips it; `graphic` (the check mark) is shown while it is on.
class Toggle : public Selectable {
 public:
  GameObject* graphic = nullptr;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on, bool notify = true);

  void pointerClick() override;
  void awake() override;

 private:
  bool isOn_ = true;
};

}  // namespace engine
