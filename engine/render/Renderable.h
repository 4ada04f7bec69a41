#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// Anything drawn in the world: ordered by sorting layer (the renderer's layer list), then by
// sortingOrder, then by transform z, then by the order objects were made.
class Renderable : public Component {
 public:
  Renderable* asRenderable() final { return this; }
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
};

}  // namespace engine
