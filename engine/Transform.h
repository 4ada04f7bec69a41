#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Local position, rotation (degrees, counter-clockwise) and scale relative to the parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec2 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec2 p);
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s);
  // Draw depth hint (higher draws later at equal sorting order); not part of the 2D pose.
  float z = 0;

  Vec2 position() const;
  void setPosition(Vec2 world);
  float rotation() const;
  void setRotation(float worldDegrees);
  Vec2 lossyScale() const;
  void translate(Vec2 delta) { setPosition(position() + delta); }

  Vec2 transformPoint(Vec2 local) const;
  Vec2 inverseTransformPoint(Vec2 world) const;
  Vec2 transformDirection(Vec2 local) const;

  Transform* parent() const { return parent_; }
  // keepWorld keeps the world pose (as Unity's SetParent(p, true)).
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(i); }
  Transform* find(std::string_view path) const;  // "A/B/C" under this transform
  bool isChildOf(const Transform& other) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // This transform or one above it changed after the given transform epoch (Engine::transformEpoch).
  bool movedSince(uint64_t epoch) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->changedAt_ > epoch) return true;
    return false;
  }

 private:
  friend class GameObject;
  friend class Scene;
  void touched();
  void detachFromParent();

  GameObject& owner_;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t changedAt_ = 0;  // the transform epoch of its last change
};

}  // namespace engine
