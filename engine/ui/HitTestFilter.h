#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Decides, for a UI element and its children, whether a pointer at a screen point (reference
// pixels) hits it. A refused point passes through to whatever lies below. Override acceptsPoint,
// or set `accepts`.
class HitTestFilter : public Component {
 public:
  std::function<bool(Vec2 screen)> accepts;
  virtual bool acceptsPoint(Vec2 screen) const { return !accepts || accepts(screen); }
};

}  // namespace engine
