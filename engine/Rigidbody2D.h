#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A body for the colliders of its object and of its children. A dynamic body is moved by the
// simulation, which writes its pose back into the transform after every step; moving the
// transform of any body by hand teleports it. A kinematic body moves only by its velocity or
// movePosition. Settings made before the body exists (object inactive, or inside a build
// scope) apply when it is created. Angles are degrees, counter-clockwise.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  BodyType2D bodyType() const { return type_; }
  void setBodyType(BodyType2D t);
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  // The body's mass whatever its colliders' sizes; values at or below zero are refused.
  float mass() const { return mass_; }
  void setMass(float m);
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool f);
  // A body that is not simulated has no contacts and its colliders answer no queries.
  bool simulated() const { return simulated_; }
  void setSimulated(bool s);

  // Force acts over the next step (F·dt/m); Impulse changes the velocity at once (J/m).
  // Ignored on kinematic and static bodies.
  void addForce(Vec2 f, ForceMode2D mode = ForceMode2D::Force);
  // The body's pose (the transform's while the body does not exist).
  Vec2 position() const;
  float rotation() const;
  // Kinematic and dynamic: the body travels to p during the next step, touching what lies on
  // the way; its velocity is as before afterwards. Static: moves there at once.
  void movePosition(Vec2 p);
  bool isAwake() const;
  void wakeUp();

  bool inWorld() const { return body_ != nullptr; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;

  BodyType2D type_ = BodyType2D::Dynamic;
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  Vec2 pendingForce_{};          // added before the body existed
  std::optional<Vec2> moveTarget_;

  // Kept by PhysicsWorld.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  Vec2 syncedPosition_{};        // the transform's pose the body last agreed with (degrees)
  float syncedAngle_ = 0;
  Vec2 bodyPosition_{};          // the body's pose at that moment (radians)
  float bodyAngle_ = 0;
  bool massDirty_ = false;
};

}  // namespace engine
