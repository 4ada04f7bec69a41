#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class Camera;

// Layout of a UI element inside its parent's rectangle, in canvas pixels (y up). The object's
// Transform stays the truth for where the pivot is: localPosition is relative to the parent's
// pivot, and anchoredPosition is the same point measured from the anchor reference instead.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // The element's rectangle in its own local space (the pivot at the origin).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  void setSize(Vec2 size);  // sets sizeDelta so that rect() has this size
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  // Anchors at the parent's corners and no size delta: fills the parent.
  void stretchToParent();

  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> worldCorners() const;
  bool containsWorldPoint(Vec2 world) const;
  bool containsScreenPoint(Vec2 screen, const Camera& camera) const;

 private:
  Rect parentRect() const;
};

}  // namespace engine
