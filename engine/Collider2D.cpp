/*
 * Keeps a collider's settings and describes its shape, while PhysicsWorld owns the matching Box2D
 * objects. Enabling registers the collider; disabling or destroying it takes it out again. Changes
 * to geometry or trigger state only mark it dirty for a later rebuild, whereas friction and
 * bounciness go straight to an existing fixture. worldShape() and bounds() compute from the
 * transform on each call, so they do not wait for that rebuild.
 */
#include "engine/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace engine {

namespace {
// Box2D cannot take empty shapes; a zero, negative or NaN size becomes this.
constexpr float kMinExtent = 1e-4f;
// The comparison is false for NaN, so NaN takes the minimum too; testing v < kMinExtent instead
// would let it through.
float extent(float v) { return v >= kMinExtent ? v : kMinExtent; }
Vec2 scaled(Vec2 v, Vec2 s) { return {v.x * s.x, v.y * s.y}; }
}  // namespace

Collider2D::~Collider2D() {
  if (world_) world_->forgetCollider(*this);
}

void Collider2D::setOffset(Vec2 o) {
  offset_ = o;
  shapeChanged();
}

void Collider2D::setTrigger(bool t) {
  if (t == trigger_) return;
  trigger_ = t;
  shapeChanged();
}

void Collider2D::setFriction(float f) {
  // With the arguments in this order a NaN also becomes 0.
  friction_ = std::max(0.f, f);
  if (fixture_) fixture_->SetFriction(friction_);
}

void Collider2D::setBounciness(float b) {
  bounciness_ = std::clamp(b, 0.f, 1.f);
  if (fixture_) fixture_->SetRestitution(bounciness_);
}

void Collider2D::shapeChanged() {
  // A collider outside the world has no shape to rebuild, so nothing is marked.
  if (world_ && registered_) world_->markDirty(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return registered_ && world_ ? world_->ownerOf(*this) : nullptr;
}

ColliderShape Collider2D::worldShape() const {
  const Transform& t = transform();
  // The order is scale, rotate, then move: the offset arrives already scaled and is turned about
  // the object's origin before the position is added. The transform's rotation is in degrees, the
  // shape's angle in radians.
  ColliderShape s = localShape(t.lossyScale());
  float a = t.rotation();
  s.center = t.position() + rotate(s.center, a);
  s.angle += a * kDeg2Rad;
  return s;
}

Bounds2D Collider2D::bounds() const {
  ColliderShape s = worldShape();
  Vec2 e = s.half;
  if (s.kind == ColliderShape::Kind::Box) {
    // Half extents of (2, 1) turned by 90 degrees give (1, 2), and by 45 degrees about (2.12,
    // 2.12). A circle skips this, as turning does not change its extent.
    float c = std::fabs(std::cos(s.angle)), n = std::fabs(std::sin(s.angle));
    e = {c * s.half.x + n * s.half.y, n * s.half.x + c * s.half.y};
  }
  return {s.center - e, s.center + e};
}

void Collider2D::onEnable() { engine().physics().addCollider(*this); }

void Collider2D::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider2D::onDestroy() {
  if (world_) world_->removeCollider(*this);
}

void CircleCollider2D::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

ColliderShape CircleCollider2D::localShape(Vec2 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = scaled(offset(), scale);
  // A circle stays round under uneven scale by taking the larger factor: radius 0.5 at scale (2,
  // -3) becomes 1.5. The offset keeps the sign of the scale and is mirrored.
  float r = extent(radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y)));
  s.half = {r, r};
  return s;
}

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

ColliderShape BoxCollider2D::localShape(Vec2 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = scaled(offset(), scale);
  // The absolute scale keeps a mirrored box's extents positive: size (1, 1) at scale (-2, 1) gives
  // halves of (1, 0.5).
  s.half = {extent(0.5f * size_.x * std::fabs(scale.x)), extent(0.5f * size_.y * std::fabs(scale.y))};
  return s;
}

}  // namespace engine
