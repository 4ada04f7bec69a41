/*
 * Tells whether a tap at an object's centre would reach it, and why not. uiReach rules out
 * inactive objects and those without a rectangle, places the canvases, takes the centre from
 * screenRect and compares what the hit test finds there with the object's own subtree. describe
 * puts the result into words, using scenePath to name a covering object.
 */
#include "engine/ui/UiReach.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// The upright box around the points once they are on the screen. The limits start inside out, so
// the first point sets all four; screen points (10, 20) and (30, 50) give {10, 20, 20, 30}.
Rect bounds(const Camera& cam, std::initializer_list<Vec2> world) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 w : world) {
    const Vec2 s = cam.worldToScreen(w);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Climbs from inner itself, so an object counts as within itself.
bool within(const GameObject& inner, const GameObject& outer) {
  for (const Transform* t = &inner.transform(); t; t = t->parent())
    if (&t->gameObject() == &outer) return true;
  return false;
}

}  // namespace

std::string scenePath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// A RectTransform takes precedence over a sprite. The result is empty when the object has neither,
// or when the sprite needs its picture's size and the picture isn't found.
std::optional<Rect> screenRect(Engine& engine, const GameObject& object) {
  const Camera& cam = engine.camera();
  if (auto* rt = object.getComponent<RectTransform>()) {
    const auto c = rt->worldCorners();
    return bounds(cam, {c[0], c[1], c[2], c[3]});
  }
  if (auto* s = object.getComponent<SpriteRenderer>()) {
    Vec2 size = s->size;
    Vec2 pivot{0.5f, 0.5f};
    // Without a usable size of its own, the sprite takes both size and pivot from the picture;
    // otherwise the pivot is the centre.
    if (size.x <= 0 || size.y <= 0) {
      const Picture* pic = PictureCache::of(engine).find(s->sprite);
      if (!pic) return std::nullopt;
      size = pic->worldSize();
      pivot = pic->info.pivot;
    }
    const Transform& t = object.transform();
    // Puts the pivot at the local origin: size 4 by 2 with a centre pivot runs from (-2, -1) to
    // (2, 1).
    const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y}, hi = lo + size;
    return bounds(cam, {t.transformPoint(lo), t.transformPoint({lo.x, hi.y}), t.transformPoint(hi),
                        t.transformPoint({hi.x, lo.y})});
  }
  return std::nullopt;
}

UiReach uiReach(Engine& engine, const GameObject& object) {
  UiReach r;
  if (object.destroyed() || !object.activeInHierarchy()) {
    r.result = UiReach::Result::Hidden;
    return r;
  }
  if (!object.getComponent<RectTransform>()) {
    r.result = UiReach::Result::NoRectangle;
    return r;
  }
  collectCanvases(engine);  // places the canvases for the camera before anything is measured
  // The rectangle check above guarantees a value here.
  const Rect rect = *screenRect(engine, object);
  r.point = rect.center();
  const Graphic* hit = EventSystem::of(engine).raycast(r.point);
  if (!hit) {
    r.result = UiReach::Result::NothingThere;
  } else if (within(hit->gameObject(), object)) {
    // A hit on a child counts too, such as a toggle's parts for the toggle.
    r.result = UiReach::Result::Reached;
  } else {
    r.result = UiReach::Result::Covered;
    r.cover = &hit->gameObject();
  }
  return r;
}

std::string UiReach::describe() const {
  switch (result) {
    case Result::Reached: return "reached";
    case Result::Hidden: return "it is not active";
    case Result::NoRectangle: return "it is not a UI object";
    // cover is set together with Covered, so it can be dereferenced here.
    case Result::Covered: return "it is covered by " + scenePath(*cover);
    case Result::NothingThere: return "nothing at its centre takes the pointer";
  }
  return {};
}

}  // namespace engine
