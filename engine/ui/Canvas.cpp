/*
 * Gives a canvas object its rectangle, keeps a parentless screen-space canvas matched to the
 * camera, and finds the canvas that sorts a given UI object.
 */
#include "engine/ui/Canvas.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::awake() {
  auto* rt = gameObject().getComponent<RectTransform>();
  if (!rt) rt = &gameObject().addComponent<RectTransform>();
  if (!transform().parent()) {
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = kReferenceSize;
    fitToCamera(engine().camera());
  }
  EventSystem::of(engine());
}

void Canvas::fitToCamera(const Camera& camera) {
  if (!screenSpace || transform().parent()) return;
  // With camera.size 6.4, k is 12.8 / 1280 = 0.01, so 1280 canvas pixels span the view's height.
  float k = 2 * camera.size / kReferenceSize.y;  // world units per canvas pixel
  if (transform().position() != camera.position) transform().setPosition(camera.position);
  if (transform().localScale() != Vec2{k, k}) transform().setLocalScale({k, k});
  if (transform().localRotation() != 0) transform().setLocalRotation(0);
}

// Climbs to the first canvas that overrides sorting or sits on the top object. If the top object
// has no canvas, the outermost one passed on the way is returned, or null if there was none.
Canvas* Canvas::rootOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<Canvas>()) {
      found = c;
      if (c->overrideSorting || !t->parent()) return c;
    }
  return found;
}

}  // namespace engine
