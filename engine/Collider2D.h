#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// An axis-aligned box in world units.
struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return size() * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// A collider's shape in some frame: a circle (radius in half.x) or a box (half extents, turned
// by angle radians), centred on center.
struct ColliderShape {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Circle;
  Vec2 center;
  float angle = 0;
  Vec2 half;
  bool operator==(const ColliderShape&) const = default;
};

// A 2D collider. It takes part in physics while its component is enabled on an active object:
// on the body of the nearest Rigidbody2D up its hierarchy (its own object first), or, without
// one, on a static body of its own that follows the transform. Offset and size are in the
// object's local units; the object's lossy scale scales them.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);
  // A trigger reports overlaps (onTrigger*) and pushes nothing; a solid collider collides.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool t);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);

  // The Rigidbody2D whose body carries this collider, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // True while the collider is part of the physics world (queries and contacts see it).
  bool inWorld() const { return registered_; }
  // Where the shape is now, from the transform.
  ColliderShape worldShape() const;
  Vec2 center() const { return worldShape().center; }
  Bounds2D bounds() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // The shape in the object's own frame with its lossy scale applied (offset included).
  virtual ColliderShape localShape(Vec2 lossyScale) const = 0;
  // A size or offset changed: the world rebuilds the shape before its next query or step.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class LayerFilter;

  Vec2 offset_{};
  bool trigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;

  // Kept by PhysicsWorld.
  PhysicsWorld* world_ = nullptr;
  uint64_t id_ = 0;              // stable for the collider's life; orders ties in queries
  std::size_t slot_ = 0;         // index in the world's collider list
  bool registered_ = false;
  bool dirty_ = false;
  b2Body* body_ = nullptr;       // the body the fixture is on
  b2Body* ownBody_ = nullptr;    // this collider's own static body, when it has no rigidbody
  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* owner_ = nullptr;
  ColliderShape builtShape_;     // in the body's frame
  int builtLayer_ = 0;
  bool builtTrigger_ = false;
  Vec2 ownPosition_{};
  float ownAngle_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  ColliderShape localShape(Vec2 lossyScale) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);

 protected:
  ColliderShape localShape(Vec2 lossyScale) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
