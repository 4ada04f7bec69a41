/*
 * Computes world positions, angles and scales on demand by walking up the parents; only local
 * values are stored. World setters therefore convert into the parent's space and go through the
 * local setters, which stamp the change through touched. Reparenting has to keep parent_ and the
 * parent's child list in step, and it refreshes the owner's active state as well.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void Transform::touched() { changedAt_ = owner_.engine().markTransformsChanged(); }

void Transform::setLocalPosition(Vec2 p) {
  localPosition_ = p;
  touched();
}
void Transform::setLocalRotation(float d) {
  localRotation_ = d;
  touched();
}
void Transform::setLocalScale(Vec2 s) {
  localScale_ = s;
  touched();
}

// Scales, rotates, shifts, then lets the parent do the same. With scale (2, 2), no rotation and
// position (1, 0), local (3, 1) becomes (7, 2).
Vec2 Transform::transformPoint(Vec2 local) const {
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  p = rotate(p, localRotation_) + localPosition_;
  return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse, outermost parent first. An axis scaled to 0 cannot be undone
// and yields 0.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  p = rotate(p - localPosition_, -localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0.f, localScale_.y != 0 ? p.y / localScale_.y : 0.f};
}

Vec2 Transform::transformDirection(Vec2 local) const { return rotate(local, rotation()); }

Vec2 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec2 world) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

// Angles add up unwrapped: 100 under a parent at 300 gives 400.
float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::setRotation(float worldDegrees) {
  setLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec2 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec2 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y};
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  owner_.engine().markHierarchyChanged();
  bool wasActive = owner_.activeInHierarchy();
  // Taken before the link changes, since these are computed through the old parent.
  Vec2 wp = position();
  float wr = rotation();
  Vec2 ws = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_.refreshActiveInHierarchy();
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    if (parent_) {
      Vec2 ps = parent_->lossyScale();
      // World scale 2 under a parent scaled 4 needs local 0.5; a parent axis of 0 gives 0.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : 0.f, ps.y != 0 ? ws.y / ps.y : 0.f};
    } else {
      localScale_ = ws;
    }
  }
  // Needed even without keepWorld, as a new parent can change the world pose while the local
  // values stay.
  touched();
  owner_.propagateActive(wasActive);
  // Removal at the end of the frame takes a marked object's children with it, so one put under
  // it now goes too rather than outlive its parent.
  if (parent_ && parent_->owner_.destroyed()) owner_.markDestroyed();
}

// Counts a transform as its own child.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Takes the first live child with the name at each level and never backtracks. An empty path gives
// this transform, and "A/" finds the same child as "A".
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_.name() == part && !c->owner_.destroyed()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal: with A, B, C, moving A to 5 clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

}  // namespace engine
