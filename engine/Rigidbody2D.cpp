/*
 * Keeps a body's settings in its own fields and passes them on to a Box2D body while one exists.
 * Enabling hands the component to the physics world; disabling, destroying or destructing takes it
 * out again. Setters store the value first, so it is there for a body created later, and getters
 * of simulated state read the live body when there is one. Angles are converted between degrees
 * here and radians in Box2D.
 */
#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace engine {

namespace {
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_ && body_) world_->removeBody(*this);
}

void Rigidbody2D::onEnable() { engine().physics().addBody(*this); }

void Rigidbody2D::onDisable() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onDestroy() {
  if (world_) world_->removeBody(*this);
}

// An unchanged type returns early, which spares the body a mass reset. Here as elsewhere, a
// non-null body_ is taken to mean that world_ is set too.
void Rigidbody2D::setBodyType(BodyType2D t) {
  if (t == type_) return;
  type_ = t;
  if (!body_) return;
  switch (t) {
    case BodyType2D::Dynamic: body_->SetType(b2_dynamicBody); break;
    case BodyType2D::Kinematic: body_->SetType(b2_kinematicBody); break;
    case BodyType2D::Static: body_->SetType(b2_staticBody); break;
  }
  world_->applyMass(*this);  // SetType resets the mass to the shapes' own
}

// The simulation changes the body's velocity, not velocity_, so the field only answers while there
// is no body.
Vec2 Rigidbody2D::velocity() const { return body_ ? toVec(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 v) {
  // A NaN or infinity let into the simulation would spread to the body's position.
  if (!finite(v)) {
    spdlog::error("Rigidbody2D on '{}': velocity ({}, {}) is not finite", gameObject().name(), v.x, v.y);
    return;
  }
  velocity_ = v;
  if (body_) {
    body_->SetLinearVelocity(toB2(v));
    // SetLinearVelocity wakes a body only for a non-zero velocity; this wakes it for zero as well.
    if (type_ != BodyType2D::Static) body_->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Rigidbody2D::setAngularVelocity(float w) {
  if (!std::isfinite(w)) return;
  angularVelocity_ = w;
  if (body_) body_->SetAngularVelocity(w * kDeg2Rad);
}

void Rigidbody2D::setGravityScale(float s) {
  if (!std::isfinite(s)) return;
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    // A sleeping body is not integrated, so the new scale would show no effect until something
    // else woke it.
    if (type_ == BodyType2D::Dynamic) body_->SetAwake(true);
  }
}

void Rigidbody2D::setMass(float m) {
  // Written as !(m > 0) so that NaN is refused too. This keeps mass_ positive, which the division
  // in addForce relies on.
  if (!(m > 0) || !std::isfinite(m)) {
    spdlog::error("Rigidbody2D on '{}': mass {} refused; it stays {}", gameObject().name(), m, mass_);
    return;
  }
  mass_ = m;
  if (body_) world_->applyMass(*this);
}

void Rigidbody2D::setDrag(float d) {
  // Unlike the setters that keep the old value, a non-finite drag becomes 0, as does a negative
  // one.
  drag_ = std::isfinite(d) ? std::max(0.f, d) : 0.f;
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = std::isfinite(d) ? std::max(0.f, d) : 0.f;
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setFreezeRotation(bool f) {
  if (f == freezeRotation_) return;
  freezeRotation_ = f;
  if (!body_) return;
  body_->SetFixedRotation(f);
  world_->applyMass(*this);  // SetFixedRotation resets the mass
}

void Rigidbody2D::setSimulated(bool s) {
  simulated_ = s;
  if (body_) body_->SetEnabled(s);
}

void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
  if (type_ != BodyType2D::Dynamic || !finite(f)) return;
  // Without a body, forces add up in pendingForce_, while an impulse changes the stored velocity
  // at once using the current mass: impulse 6 on mass 2 adds 3.
  if (!body_) {
    if (mode == ForceMode2D::Force)
      pendingForce_ += f;
    else
      velocity_ += f * (1.f / mass_);
    return;
  }
  // The true argument wakes a sleeping body, which would otherwise ignore the push.
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(toB2(f), true);
  else
    body_->ApplyLinearImpulseToCenter(toB2(f), true);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position();
  world_->sync();  // a transform moved by hand has moved the body
  return toVec(body_->GetPosition());
}

float Rigidbody2D::rotation() const {
  if (!body_) return transform().rotation();
  world_->sync();
  return body_->GetAngle() * kRad2Deg;
}

void Rigidbody2D::movePosition(Vec2 p) {
  if (!finite(p)) return;
  if (!body_ || type_ == BodyType2D::Static) {
    transform().setPosition(p);
    return;
  }
  // Only records the target, so position() does not change yet, and a later call replaces an
  // earlier target still waiting.
  moveTarget_ = p;
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (body_ && type_ != BodyType2D::Static) body_->SetAwake(true);
}

}  // namespace engine
