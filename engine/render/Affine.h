#pragma once
#include <cmath>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

// A local space as the screen sees it: screen = o + ex * x + ey * y.
struct Affine {
  Vec2 o, ex, ey;
  Vec2 map(Vec2 p) const { return o + ex * p.x + ey * p.y; }
  // Without rotation: x runs along the screen's x and y against it.
  bool axisAligned() const { return std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f; }

  static Affine of(const Transform& t, const Camera& cam) {
    Vec2 o = cam.worldToScreen(t.transformPoint({0, 0}));
    return {o, cam.worldToScreen(t.transformPoint({1, 0})) - o, cam.worldToScreen(t.transformPoint({0, 1})) - o};
  }
};

}  // namespace engine
