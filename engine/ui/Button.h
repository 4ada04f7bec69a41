#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Clicks when the pointer is pressed and released over it while it is interactable.
class Button : public Selectable {
 public:
  UiEvent<> onClick;
  UiEvent<> onPress;
  UiEvent<> onRelease;

  // A click from code, under the same rule as the pointer's (nothing while not interactable).
  void click();

  void pointerDown() override;
  void pointerUp() override;
  void pointerClick() override { click(); }
};

}  // namespace engine
