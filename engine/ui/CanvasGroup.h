#pragma once
#include "engine/Component.h"

namespace engine {

// Fades a whole UI subtree and switches its touches off together.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
