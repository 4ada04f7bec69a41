/*
 * Computes an element's rectangle from its anchors, pivot and size delta, and converts between
 * anchored and local positions. Sizes are not stored: each query climbs through the parents'
 * rectangles, so a parent's change takes effect at once. Hit tests go from screen to world to
 * local space and compare there, so rotation and scale are accounted for.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Camera.h"
#include "engine/Transform.h"

namespace engine {

Rect RectTransform::parentRect() const {
  if (Transform* p = transform().parent())
    if (auto* rt = p->gameObject().getComponent<RectTransform>()) return rt->rect();
  // With no parent rectangle the anchors contribute nothing and sizeDelta alone is the size.
  return {};
}

Rect RectTransform::rect() const {
  Rect pr = parentRect();
  // In a parent 720 wide, anchors 0 to 1 with a delta of -40 give 680; a centred pivot then puts
  // the left edge at -340.
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::setSize(Vec2 size) {
  Rect pr = parentRect();
  // Solved for the current anchors and parent, so set the anchors first; changing them later can
  // change the size.
  sizeDelta = {size.x - pr.width * (anchorMax.x - anchorMin.x), size.y - pr.height * (anchorMax.y - anchorMin.y)};
}

namespace {

Vec2 anchorReference(const Rect& pr, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
  // The pivot picks the point between the anchors. With both x anchors at 1 in a centred parent
  // 720 wide, the reference is -360 + 720 = 360, its right edge.
  Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const {
  return transform().localPosition() - anchorReference(parentRect(), anchorMin, anchorMax, pivot);
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  transform().setLocalPosition(p + anchorReference(parentRect(), anchorMin, anchorMax, pivot));
}

void RectTransform::stretchToParent() {
  // Read before the anchors change, since the same local position measures differently afterwards.
  // A non-zero offset is kept and shifts the element from the parent's edges.
  Vec2 keep = anchoredPosition();
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  setAnchoredPosition(keep);
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
  Rect r = rect();
  const Transform& t = transform();
  return {t.transformPoint({r.x, r.y}), t.transformPoint({r.x, r.y + r.height}),
          t.transformPoint({r.x + r.width, r.y + r.height}), t.transformPoint({r.x + r.width, r.y})};
}

bool RectTransform::containsWorldPoint(Vec2 world) const {
  Vec2 scale = transform().lossyScale();
  // A zero scale has no inverse, and an element flattened this way cannot be hit.
  if (scale.x == 0 || scale.y == 0) return false;
  return rect().contains(transform().inverseTransformPoint(world));
}

bool RectTransform::containsScreenPoint(Vec2 screen, const Camera& camera) const {
  return containsWorldPoint(camera.screenToWorld(screen));
}

}  // namespace engine
