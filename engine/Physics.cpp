/*
 * Mirrors colliders and rigidbodies into a Box2D world and answers overlap and ray queries from
 * it. Changes to components only mark a collider dirty or ask for a full sync; sync() later
 * carries poses, shapes, layers and masses over, and the queries and each step with work call it
 * first. After the world has stepped, writeBack() copies moved bodies into their transforms, and
 * the contact tracker dispatches last. The transform epoch, fullSync_ and dirty_ together decide
 * whether a sync has anything to do.
 */
#include "engine/Physics.h"

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsContacts.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// Rays longer than this are cut: the field is a few units wide and floats lose the rest.
constexpr float kMaxCastLength = 1e6f;
// Shape changes below this (relative) are rounding from the pose arithmetic, not edits.
constexpr float kShapeTolerance = 1e-6f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Reads back the address that createFixture stored in the fixture's user data.
Collider2D* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The tolerance is relative but never based on less than 1: values near 0 compare within 1e-6,
// values near 1000 within 0.001.
bool nearly(float a, float b) {
  return std::fabs(a - b) <= kShapeTolerance * std::max({1.f, std::fabs(a), std::fabs(b)});
}
bool nearly(Vec2 a, Vec2 b) { return nearly(a.x, b.x) && nearly(a.y, b.y); }
bool sameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && nearly(a.center, b.center) && nearly(a.angle, b.angle) && nearly(a.half, b.half);
}

b2BodyType toB2(BodyType2D t) {
  switch (t) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: break;
  }
  return b2_staticBody;
}

// The world centre of a fixture's shape.
Vec2 shapeCenter(const b2Fixture& f) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  const b2Shape* s = f.GetShape();
  // The casts rely on createFixture, which builds only circles and polygons.
  if (s->GetType() == b2Shape::e_circle) return toVec(b2Mul(xf, static_cast<const b2CircleShape*>(s)->m_p));
  return toVec(b2Mul(xf, static_cast<const b2PolygonShape*>(s)->m_centroid));
}

// Squared distance from a point to the segment a-b. t is the point's projection, clamped to the
// ends; a segment of no length uses a. For a = (0,0), b = (4,0) and the point (6,3), t is 24/16,
// clamped to 1, which leaves (2,3) and gives 13.
double segmentDistanceSq(double px, double py, b2Vec2 a, b2Vec2 b) {
  double ex = b.x - a.x, ey = b.y - a.y;
  double wx = px - a.x, wy = py - a.y;
  double len2 = ex * ex + ey * ey;
  double t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0, 1.0) : 0.0;
  double dx = wx - t * ex, dy = wy - t * ey;
  return dx * dx + dy * dy;
}

// Distance from a world point to the fixture's shape; 0 on or inside it. The polygon's skin
// radius is left out, so boxes answer at the size they were given.
double distanceTo(const b2Fixture& f, Vec2 world) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  // The point moves into the body's frame, where the shape's own coordinates can be used
  // unchanged.
  b2Vec2 q = b2MulT(xf, toB2(world));
  const b2Shape* s = f.GetShape();
  if (s->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<const b2CircleShape*>(s);
    double dx = double(q.x) - c->m_p.x, dy = double(q.y) - c->m_p.y;
    return std::max(0.0, std::sqrt(dx * dx + dy * dy) - c->m_radius);
  }
  auto* p = static_cast<const b2PolygonShape*>(s);
  bool inside = true;
  for (int i = 0; i < p->m_count; ++i) {
    double side = double(p->m_normals[i].x) * (double(q.x) - p->m_vertices[i].x) +
                  double(p->m_normals[i].y) * (double(q.y) - p->m_vertices[i].y);
    // The normals point outwards, so a positive side on one edge is enough to put the point
    // outside a convex polygon.
    if (side > 0) inside = false;
  }
  if (inside) return 0;
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < p->m_count; ++i)
    best = std::min(best, segmentDistanceSq(q.x, q.y, p->m_vertices[i], p->m_vertices[(i + 1) % p->m_count]));
  return std::sqrt(best);
}

// Where a ray first enters the fixture's shape, in double precision so that long rays stay
// exact. A ray that starts inside the shape does not hit it (as Box2D's own ray casts).
bool castShape(const b2Fixture& f, Vec2 origin, double dx, double dy, double length, RaycastHit2D& hit) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  double c = xf.q.c, s = xf.q.s;
  double rx = double(origin.x) - xf.p.x, ry = double(origin.y) - xf.p.y;
  // Rotating by the inverse keeps lengths, so t below is a world distance as long as (dx, dy) is a
  // unit vector. The circle case depends on this too, as its quadratic has no leading factor.
  double ox = c * rx + s * ry, oy = -s * rx + c * ry;  // origin in the body's frame
  double lx = c * dx + s * dy, ly = -s * dx + c * dy;  // direction in the body's frame
  double t = 0, nx = 0, ny = 0;
  const b2Shape* shape = f.GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    auto* circle = static_cast<const b2CircleShape*>(shape);
    double sx = ox - circle->m_p.x, sy = oy - circle->m_p.y;
    double r = circle->m_radius;
    double cc = sx * sx + sy * sy - r * r;
    // Negative means the origin lies inside the circle.
    if (cc < 0) return false;
    double b = sx * lx + sy * ly;
    double disc = b * b - cc;
    if (disc < 0) return false;
    // The smaller root is the entry point. From 5 units left of a unit circle's centre, heading
    // right: cc = 24, b = -5, disc = 1, so t = 5 - 1 = 4.
    t = -b - std::sqrt(disc);
    if (t < 0 || t > length) return false;
    nx = (sx + t * lx) / r;
    ny = (sy + t * ly) / r;
  } else {
    auto* p = static_cast<const b2PolygonShape*>(shape);
    // Between lower and upper lies the part of the ray that is inside every edge tested so far.
    // Edges facing the ray raise lower, edges it leaves through reduce upper, and the ray misses
    // once they cross.
    double lower = 0, upper = length;
    int index = -1;
    for (int i = 0; i < p->m_count; ++i) {
      double num = p->m_normals[i].x * (p->m_vertices[i].x - ox) + p->m_normals[i].y * (p->m_vertices[i].y - oy);
      double den = p->m_normals[i].x * lx + p->m_normals[i].y * ly;
      // The ray runs parallel to this edge: it misses if the origin is on the outer side,
      // otherwise the edge sets no limit.
      if (den == 0) {
        if (num < 0) return false;
      } else if (den < 0 && num < lower * den) {
        lower = num / den;
        index = i;
      } else if (den > 0 && num < upper * den) {
        upper = num / den;
      }
      if (upper < lower) return false;
    }
    // No edge raised lower above 0, so the ray starts inside the polygon or on its border.
    if (index < 0) return false;
    t = lower;
    nx = p->m_normals[index].x;
    ny = p->m_normals[index].y;
  }
  hit.distance = float(t);
  // The point is worked out along the world ray, while the normal has to be turned back from the
  // body's frame.
  hit.point = {float(origin.x + t * dx), float(origin.y + t * dy)};
  hit.normal = {float(c * nx - s * ny), float(s * nx + c * ny)};
  return true;
}

// Lets a lambda serve as a Box2D query callback. ReportFixture returns true so that the query
// carries on through every candidate.
template <class Fn>
struct QueryFn : b2QueryCallback {
  explicit QueryFn(Fn f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* f) override {
    fn(*f);
    return true;
  }
  Fn fn;
};

}  // namespace

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

// World poses and owning bodies of transforms, each parent's worked out once per sync.
class PhysicsWorld::PoseCache {
 public:
  using BodyMap = std::unordered_map<const GameObject*, Rigidbody2D*>;
  explicit PoseCache(const BodyMap& bodies) : bodies_(bodies) {}

  // Only the parents' poses are remembered, because siblings share them; the pose of t itself is
  // composed on each call.
  Pose of(const Transform& t) {
    if (!t.parent()) return compose(nullptr, t);
    return compose(&parent(*t.parent()), t);
  }
  // The nearest rigidbody on t's object or above it.
  Rigidbody2D* owner(const Transform& t) {
    if (bodies_.empty()) return nullptr;
    if (auto it = bodies_.find(&t.gameObject()); it != bodies_.end()) return it->second;
    return t.parent() ? parentOwner(*t.parent()) : nullptr;
  }

 private:
  // Remembers the answer for ancestors, a null one included, so a deep hierarchy without a body is
  // climbed once.
  Rigidbody2D* parentOwner(const Transform& t) {
    if (auto it = owners_.find(&t); it != owners_.end()) return it->second;
    Rigidbody2D* o = owner(t);
    owners_.emplace(&t, o);
    return o;
  }
  const Pose& parent(const Transform& t) {
    if (auto it = memo_.find(&t); it != memo_.end()) return it->second;
    Pose p = t.parent() ? compose(&parent(*t.parent()), t) : compose(nullptr, t);
    // References into an unordered_map survive later insertions, so a caller may hold this one
    // while more parents are added.
    return memo_.emplace(&t, p).first->second;
  }
  // Combines a local transform with its parent's pose. m0 and m1 are the columns of rotation times
  // scale: 90 degrees with scale (2,1) gives (0,2) and (-1,0). Angle and scale are also carried
  // separately, angles adding up and scales multiplying, because the shapes and bodies are built
  // from those.
  static Pose compose(const Pose* up, const Transform& t) {
    Vec2 s = t.localScale();
    float r = t.localRotation();
    float c = 1, sn = 0;
    if (r != 0) {
      c = std::cos(r * kDeg2Rad);
      sn = std::sin(r * kDeg2Rad);
    }
    Vec2 l0{c * s.x, sn * s.x}, l1{-sn * s.y, c * s.y};
    Pose out;
    if (!up) {
      out.m0 = l0;
      out.m1 = l1;
      out.t = t.localPosition();
      out.angle = r;
      out.scale = s;
      return out;
    }
    auto lin = [up](Vec2 v) { return up->m0 * v.x + up->m1 * v.y; };
    out.m0 = lin(l0);
    out.m1 = lin(l1);
    out.t = lin(t.localPosition()) + up->t;
    out.angle = up->angle + r;
    out.scale = {up->scale.x * s.x, up->scale.y * s.y};
    return out;
  }
  const BodyMap& bodies_;
  std::unordered_map<const Transform*, Pose> memo_;
  std::unordered_map<const Transform*, Rigidbody2D*> owners_;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  // The filter and the tracker come before the world, which keeps plain pointers to them.
  filter_ = std::make_unique<LayerFilter>(layers_);
  contacts_ = std::make_unique<ContactTracker>(*this);
  world_ = std::make_unique<b2World>(toB2(gravity_));
  world_->SetContactFilter(filter_.get());
  world_->SetContactListener(contacts_.get());
  world_->SetAllowSleeping(true);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every object is gone by now; leave any survivor without dangling handles.
  for (Collider2D* c : colliders_) {
    c->registered_ = false;
    c->fixture_ = nullptr;
    c->body_ = nullptr;
    c->ownBody_ = nullptr;
    c->owner_ = nullptr;
  }
  // alive_ also covers colliders that are unregistered at the moment but still hold a pointer to
  // this world.
  for (auto& [id, c] : alive_) c->world_ = nullptr;
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->world_ = nullptr;
  }
  // Taken off first, so that tearing down the world cannot call into the tracker.
  world_->SetContactListener(nullptr);
  world_.reset();
}

void PhysicsWorld::setGravity(Vec2 g) {
  // A bad vector is refused and the previous gravity stays in force.
  if (!finite(g)) {
    spdlog::error("physics: gravity ({}, {}) is not a finite vector", g.x, g.y);
    return;
  }
  gravity_ = g;
  world_->SetGravity(toB2(g));
}

void PhysicsWorld::setIterations(int velocity, int position) {
  velocityIterations_ = std::max(1, velocity);
  positionIterations_ = std::max(1, position);
}

// Refilter makes Box2D judge existing pairs again under the new rule. Only fixtures last synced on
// one of the two layers need it; a collider whose layer has changed since then is refiltered by
// its own sync.
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  layers_.setCollision(a, b, collide);
  for (Collider2D* c : colliders_)
    if (c->fixture_ && (c->builtLayer_ == a || c->builtLayer_ == b)) c->fixture_->Refilter();
}

// ---- membership ----

void PhysicsWorld::addCollider(Collider2D& c) {
  if (c.registered_) return;
  c.world_ = this;
  // The id is given once and kept when the collider is removed and added again. Queries use it to
  // break ties, so their order stays stable.
  if (c.id_ == 0) {
    c.id_ = nextColliderId_++;
    alive_[c.id_] = &c;
  }
  c.registered_ = true;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  markDirty(c);
}

void PhysicsWorld::removeCollider(Collider2D& c) {
  if (!c.registered_) return;
  // Has to come before DestroyBody, which would delete the fixture and leave fixture_ dangling.
  detachFixture(c);
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  c.registered_ = false;
  c.owner_ = nullptr;
  // The last collider fills the gap, so removal needs no search. With A, B, C in slots 0, 1, 2,
  // removing A puts C in slot 0. Order in colliders_ therefore means nothing.
  Collider2D* last = colliders_.back();
  colliders_[c.slot_] = last;
  last->slot_ = c.slot_;
  colliders_.pop_back();
  if (c.dirty_) {
    c.dirty_ = false;
    // dirty_ holds plain pointers, so an entry must not outlast the registration.
    std::erase(dirty_, &c);
  }
}

// For good, unlike removeCollider: the id no longer leads to the collider afterwards.
void PhysicsWorld::forgetCollider(Collider2D& c) {
  removeCollider(c);
  alive_.erase(c.id_);
}

// The flag keeps each collider in dirty_ at most once. Unregistered ones are ignored, since
// addCollider marks them itself.
void PhysicsWorld::markDirty(Collider2D& c) {
  if (!c.registered_ || c.dirty_) return;
  c.dirty_ = true;
  dirty_.push_back(&c);
}

void PhysicsWorld::addBody(Rigidbody2D& rb) {
  if (rb.body_) return;
  const GameObject* obj = &rb.gameObject();
  if (bodyOf_.count(obj)) {
    spdlog::error("object '{}' has a second Rigidbody2D; only the first one simulates", obj->name());
    // body_ stays null, so a later removeBody returns at once and leaves the first rigidbody's map
    // entry alone.
    return;
  }
  Pose p = PoseCache(bodyOf_).of(rb.transform());
  b2BodyDef def;
  def.type = toB2(rb.type_);
  def.position = toB2(p.t);
  def.angle = p.angle * kDeg2Rad;
  def.linearVelocity = toB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.world_ = this;
  rb.body_ = world_->CreateBody(&def);
  // Two records of the same pose: the synced pair is the transform's side, which syncBody
  // compares, and the body pair is Box2D's side, which writeBack compares. The latter is read back
  // from the body so that exact comparison works.
  rb.syncedPosition_ = p.t;
  rb.syncedAngle_ = p.angle;
  rb.bodyPosition_ = toVec(rb.body_->GetPosition());
  rb.bodyAngle_ = rb.body_->GetAngle();
  // A force gathered before the body existed is applied now; for other body types it is dropped.
  if (rb.type_ == BodyType2D::Dynamic && rb.pendingForce_ != Vec2{}) rb.body_->ApplyForceToCenter(toB2(rb.pendingForce_), true);
  rb.pendingForce_ = {};
  rb.massDirty_ = true;
  bodies_.push_back(&rb);
  bodyOf_[obj] = &rb;
  fullSync_ = true;  // colliders below it move onto it
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  b2Body* body = rb.body_;
  // Saved on the component, so that addBody can start a new body with the same motion.
  rb.velocity_ = toVec(body->GetLinearVelocity());
  rb.angularVelocity_ = body->GetAngularVelocity() * kRad2Deg;
  // Its colliders go back to a static body (or a rigidbody further up) at the next sync.
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    // Fetched first, because detachFixture destroys f.
    b2Fixture* next = f->GetNext();
    Collider2D* c = colliderOf(f);
    detachFixture(*c);
    c->owner_ = nullptr;
    markDirty(*c);
    f = next;
  }
  world_->DestroyBody(body);
  rb.body_ = nullptr;
  rb.moveTarget_.reset();
  std::erase(bodies_, &rb);
  bodyOf_.erase(&rb.gameObject());
  fullSync_ = true;
}

// Fixtures are made with density 1, so Box2D first derives a mass from their area, and mass and
// inertia are then scaled to mass_. A 2 by 1 box weighs 2 with inertia 0.833; for a mass_ of 6 the
// factor is 3 and the inertia becomes 2.5.
void PhysicsWorld::applyMass(Rigidbody2D& rb) {
  rb.massDirty_ = false;
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  if (md.mass > 0) {
    // Inertia goes first, as the factor needs the mass that the next line overwrites.
    md.I *= rb.mass_ / md.mass;
    md.mass = rb.mass_;
  } else {
    // Without any area there is no inertia to scale, so only the mass is set.
    md.mass = rb.mass_;
    md.I = 0;
  }
  b->SetMassData(&md);
}

// ---- sync ----

Rigidbody2D* PhysicsWorld::ownerOf(const Collider2D& c) const {
  if (bodyOf_.empty()) return nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto it = bodyOf_.find(&t->gameObject()); it != bodyOf_.end()) return it->second;
  return nullptr;
}

bool PhysicsWorld::anyBodyMoving() const {
  for (const Rigidbody2D* rb : bodies_)
    if (rb->body_ && rb->body_->GetType() != b2_staticBody && rb->body_->IsAwake()) return true;
  return false;
}

bool PhysicsWorld::idle() const {
  for (const Rigidbody2D* rb : bodies_) {
    const b2Body* b = rb->body_;
    // A dynamic body counts as work even while asleep, because an idle step skips sync() and edits
    // around it would not reach Box2D. A kinematic one counts only while awake or with a move
    // target.
    if (rb->moveTarget_ || (b && (b->GetType() == b2_dynamicBody || (b->GetType() != b2_staticBody && b->IsAwake()))))
      return false;
  }
  return true;
}

void PhysicsWorld::sync() {
  // While the world is stepping, bodies and fixtures may not be created or destroyed.
  if (world_->IsLocked()) return;
  const uint64_t epoch = engine_.transformEpoch();
  const bool full = fullSync_ || epoch != syncedEpoch_;
  if (!full && dirty_.empty()) return;
  PoseCache poses(bodyOf_);
  if (full) {
    // Bodies that came or went move colliders onto other bodies: then every one. Otherwise only
    // those whose transform, or one above it, changed since the last sync.
    const bool all = fullSync_;
    // Bodies go before colliders, because an in-place shape change refreshes the broad phase from
    // the body's current transform.
    for (Rigidbody2D* rb : bodies_)
      if (all || rb->transform().movedSince(syncedEpoch_)) syncBody(*rb, poses);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
      Collider2D& c = *colliders_[i];
      if (all || c.dirty_ || c.transform().movedSince(syncedEpoch_)) syncCollider(c, poses);
    }
  } else {
    for (Collider2D* c : dirty_) syncCollider(*c, poses);
  }
  // Cleared after either branch, since the full pass has handled the dirty colliders as well.
  for (Collider2D* c : dirty_) c->dirty_ = false;
  dirty_.clear();
  // Last, because collider changes set massDirty_; several changes to one body then cost a single
  // recalculation.
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) applyMass(*rb);
  // The epoch read at the start is stored, so a transform changed in the meantime still triggers
  // another sync.
  syncedEpoch_ = epoch;
  fullSync_ = false;
}

void PhysicsWorld::syncBody(Rigidbody2D& rb, PoseCache& poses) {
  if (!rb.body_) return;
  Pose p = poses.of(rb.transform());
  // Compared with the pose last exchanged, so a body that the simulation moved and writeBack
  // recorded is not set back or woken here.
  if (p.t == rb.syncedPosition_ && p.angle == rb.syncedAngle_) return;
  rb.body_->SetTransform(toB2(p.t), p.angle * kDeg2Rad);
  if (rb.type_ != BodyType2D::Static) rb.body_->SetAwake(true);
  rb.syncedPosition_ = p.t;
  rb.syncedAngle_ = p.angle;
  rb.bodyPosition_ = toVec(rb.body_->GetPosition());
  rb.bodyAngle_ = rb.body_->GetAngle();
}

void PhysicsWorld::syncCollider(Collider2D& c, PoseCache& poses) {
  Rigidbody2D* owner = poses.owner(c.transform());
  Pose pose = poses.of(c.transform());
  // The scale goes into the shape itself, as a Box2D body has only a position and an angle.
  ColliderShape shape = c.localShape(pose.scale);
  b2Body* target = nullptr;
  if (owner) {
    target = owner->body_;
    // A collider on the rigidbody's own object shares the body's frame and needs no shift.
    if (&owner->gameObject() != &c.gameObject()) {
      // A child's collider sits on the parent's body at its pose relative to that body.
      Pose bp = poses.of(owner->transform());
      Vec2 worldCenter = pose.t + rotate(shape.center, pose.angle);
      // With the body at (10,0) turned by 90 degrees and the collider's centre at (10,2), the
      // offset (0,2) turns back to (2,0) in the body's frame.
      shape.center = rotate(worldCenter - bp.t, -bp.angle);
      shape.angle += (pose.angle - bp.angle) * kDeg2Rad;
    }
    if (c.ownBody_) {
      detachFixture(c);
      world_->DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
    }
  } else {
    // Without a rigidbody the collider gets a static body of its own, and moving the collider
    // moves that body instead of rebuilding the fixture.
    if (!c.ownBody_) {
      if (c.fixture_) detachFixture(c);
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = toB2(pose.t);
      def.angle = pose.angle * kDeg2Rad;
      c.ownBody_ = world_->CreateBody(&def);
    } else if (pose.t != c.ownPosition_ || pose.angle != c.ownAngle_) {
      c.ownBody_->SetTransform(toB2(pose.t), pose.angle * kDeg2Rad);
    }
    c.ownPosition_ = pose.t;
    c.ownAngle_ = pose.angle;
    target = c.ownBody_;
  }
  const int layer = c.gameObject().layer();
  // Only these changes need a new fixture. Rebuilding ends the touching pairs, so shape and layer
  // changes are applied in place further down.
  if (!c.fixture_ || c.body_ != target || c.builtTrigger_ != c.trigger_) {
    detachFixture(c);
    // Set after detachFixture, which marks the old owner's mass, and before createFixture, which
    // marks the new one's.
    c.owner_ = owner;
    c.builtShape_ = shape;
    c.builtLayer_ = layer;
    createFixture(c, target);
    return;
  }
  c.owner_ = owner;
  if (!sameShape(shape, c.builtShape_)) {
    // In place, so that touching pairs carry on instead of ending and beginning again.
    b2Shape* s = c.fixture_->GetShape();
    if (shape.kind == ColliderShape::Kind::Circle) {
      auto* circle = static_cast<b2CircleShape*>(s);
      circle->m_p = toB2(shape.center);
      circle->m_radius = shape.half.x;
    } else {
      static_cast<b2PolygonShape*>(s)->SetAsBox(shape.half.x, shape.half.y, toB2(shape.center), shape.angle);
    }
    c.builtShape_ = shape;
    target->SetTransform(target->GetPosition(), target->GetAngle());  // refreshes the broad phase
    if (owner) owner->massDirty_ = true;
  }
  if (c.builtLayer_ != layer) {
    c.builtLayer_ = layer;
    c.fixture_->Refilter();
  }
}

void PhysicsWorld::createFixture(Collider2D& c, b2Body* body) {
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  // The shapes can live on the stack because CreateFixture clones the one it is given.
  const ColliderShape& s = c.builtShape_;
  if (s.kind == ColliderShape::Kind::Circle) {
    circle.m_p = toB2(s.center);
    // A circle keeps its radius in half.x.
    circle.m_radius = s.half.x;
    def.shape = &circle;
  } else {
    box.SetAsBox(s.half.x, s.half.y, toB2(s.center), s.angle);
    def.shape = &box;
  }
  // Any uniform density would do: applyMass rescales the total to the rigidbody's mass.
  def.density = 1;
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  def.isSensor = c.trigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  // Remembered so that syncCollider notices when the trigger flag flips.
  c.builtTrigger_ = c.trigger_;
  c.fixture_ = body->CreateFixture(&def);
  c.body_ = body;
  if (c.owner_) c.owner_->massDirty_ = true;
}

void PhysicsWorld::detachFixture(Collider2D& c) {
  if (!c.fixture_) return;
  c.body_->DestroyFixture(c.fixture_);  // ends its touching pairs through the listener
  // The owner may have lost its body or got another by now; then its mass does not depend on this
  // fixture.
  if (c.owner_ && c.owner_->body_ == c.body_) c.owner_->massDirty_ = true;
  c.fixture_ = nullptr;
  c.body_ = nullptr;
}

// ---- step ----

void PhysicsWorld::step(float dt) {
  // stepping_ stays set during dispatch, so a step requested from a contact callback is refused as
  // well.
  if (stepping_) {
    spdlog::error("physics: a step was asked for inside a step; ignored");
    return;
  }
  // Written as !(dt > 0) so that NaN is turned away along with zero and negative times.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  stepping_ = true;
  if (idle()) {
    // Nothing would move and no pair could touch: the colliders that moved (a ripple, a
    // scroll) are synced by the next query or the next step that has work, once.
    contacts_->dispatch();
    stepping_ = false;
    return;
  }
  sync();
  struct Move {
    Rigidbody2D* rb;
    b2Vec2 velocity;
  };
  // Each move target becomes a velocity for one step; the former velocity is kept here and put
  // back afterwards.
  std::vector<Move> moves;
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->moveTarget_) continue;
    b2Body* b = rb->body_;
    moves.push_back({rb, b->GetLinearVelocity()});
    // The velocity that covers the gap in one step: from x = 1 to 1.5 with dt = 0.02 it is 0.5 *
    // 50 = 25.
    b->SetLinearVelocity(toB2((*rb->moveTarget_ - toVec(b->GetPosition())) * (1.f / dt)));
    b->SetAwake(true);
    rb->moveTarget_.reset();
  }
  world_->Step(dt, velocityIterations_, positionIterations_);
  for (const Move& m : moves)
    if (m.rb->body_) m.rb->body_->SetLinearVelocity(m.velocity);
  // Before the dispatch, so contact callbacks find the transforms at their new places.
  writeBack();
  contacts_->dispatch();
  stepping_ = false;
}

void PhysicsWorld::writeBack() {
  // The write-backs below move only bodies that already agree with their transforms; when
  // nothing else changed, the next query needs no sync.
  const bool clean = engine_.transformEpoch() == syncedEpoch_ && !fullSync_ && dirty_.empty();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    Vec2 pos = toVec(b->GetPosition());
    float angle = b->GetAngle();
    // Exact comparison is intended: a body that did not move must not touch its transform, as that
    // would raise the epoch.
    if (pos == rb->bodyPosition_ && angle == rb->bodyAngle_) continue;
    Transform& t = rb->transform();
    if (pos != rb->bodyPosition_) t.setPosition(pos);
    if (angle != rb->bodyAngle_) t.setRotation(angle * kRad2Deg);
    rb->bodyPosition_ = pos;
    rb->bodyAngle_ = angle;
    // Recomputed from the transform, because going through local coordinates may round. The cache
    // has to be new, since older poses are out of date after the writes above.
    Pose p = PoseCache(bodyOf_).of(t);
    rb->syncedPosition_ = p.t;
    rb->syncedAngle_ = p.angle;
  }
  // If edits were already waiting, the old epoch stays, so that the next sync still picks them up.
  if (clean) syncedEpoch_ = engine_.transformEpoch();
}

// ---- queries ----

bool PhysicsWorld::queryable(const Collider2D& c, uint32_t mask) const {
  const GameObject& o = c.gameObject();
  // One mask bit per layer: a mask of 5 lets layers 0 and 2 through. Destroyed or inactive objects
  // may still have fixtures, so they are filtered out here.
  return c.registered_ && (mask >> o.layer() & 1u) && !o.destroyed() && o.activeInHierarchy();
}

namespace {
struct Found {
  double key;
  uint64_t id;
  Collider2D* collider;
  // Equal keys fall back to the collider id, which keeps results independent of the order in which
  // Box2D reports fixtures.
  bool operator<(const Found& o) const { return key != o.key ? key < o.key : id < o.id; }
};
std::vector<Collider2D*> sorted(std::vector<Found>& found) {
  std::sort(found.begin(), found.end());
  std::vector<Collider2D*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.collider);
  return out;
}
}  // namespace

// Returns the colliders that touch the circle, ordered by the distance from its centre to theirs,
// not to their edges. Bad input gives an empty list.
std::vector<Collider2D*> PhysicsWorld::overlapCircle(Vec2 center, float radius, uint32_t mask) {
  sync();
  if (!finite(center) || !std::isfinite(radius) || radius < 0) return {};
  std::vector<Found> found;
  QueryFn cb([&](b2Fixture& f) {
    Collider2D* c = colliderOf(&f);
    // The box query only finds candidates by their bounds; distanceTo makes the exact decision.
    if (!queryable(*c, mask) || distanceTo(f, center) > radius) return;
    Vec2 d = shapeCenter(f) - center;
    found.push_back({double(d.x) * d.x + double(d.y) * d.y, c->id_, c});
  });
  b2AABB box;
  box.lowerBound = {center.x - radius, center.y - radius};
  box.upperBound = {center.x + radius, center.y + radius};
  world_->QueryAABB(&cb, box);
  return sorted(found);
}

// A radius of 0 works because distanceTo gives 0 on or inside a shape.
std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, uint32_t mask) { return overlapCircle(point, 0, mask); }

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint32_t mask) {
  auto all = overlapPointAll(point, mask);
  // With several colliders under the point, the one whose centre is nearest wins.
  return all.empty() ? nullptr : all.front();
}

// Leaves the hits in castHits_, nearest first. Without stops it gathers all of them; with it, the
// list ends at the nearest hit for which stops returns true. The direction need not be a unit
// vector. The list is cleared first, so each early return leaves it empty.
void PhysicsWorld::cast(Vec2 origin, Vec2 dir, float length, uint32_t mask,
                        const std::function<bool(const RaycastHit2D&)>* stops) {
  castHits_.clear();
  sync();
  if (!finite(origin) || !finite(dir) || !(length > 0)) return;
  double dl = std::sqrt(double(dir.x) * dir.x + double(dir.y) * dir.y);
  if (dl == 0) return;
  const double dx = dir.x / dl, dy = dir.y / dl;
  // An infinite length is allowed and is cut to kMaxCastLength here.
  const double len = std::min(double(length), double(kMaxCastLength));
  const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
  auto nearer = [](const CastHit& a, const CastHit& b) {
    return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.id < b.id;
  };
  // The nearest hit that stops the cast so far; the broad phase then skips shapes beyond it.
  bool stopped = false;
  size_t bestIndex = 0;
  auto visit = [&](b2Fixture& f, float maxFraction) -> float {
    Collider2D* c = colliderOf(&f);
    // Returning maxFraction unchanged lets the search go on at its current reach.
    if (!queryable(*c, mask)) return maxFraction;
    RaycastHit2D h;
    if (!castShape(f, origin, dx, dy, len, h)) return maxFraction;
    h.collider = c;
    h.fraction = float(h.distance / len);
    castHits_.push_back({h, c->id_});
    // Hits arrive in tree order, not by distance, so stops may also be asked about hits that are
    // later dropped and must judge each one by itself.
    if (!stops || !(*stops)(h)) return maxFraction;
    // A nearer stopping hit is already known, so this one must not extend the reach again.
    if (stopped && nearer(castHits_[bestIndex], castHits_.back())) return maxFraction;
    stopped = true;
    bestIndex = castHits_.size() - 1;
    // A little beyond the hit, so shapes at the same distance are still met.
    return std::min(maxFraction, h.fraction * (1 + 1e-4f) + 1e-4f);
  };
  // Uses the broad phase only to find candidates, so that castShape's double-precision test
  // decides instead of Box2D's own.
  struct Clipped {
    const b2BroadPhase& broadPhase;
    decltype(visit)& fn;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
      return fn(*proxy->fixture, input.maxFraction);
    }
  } cb{bp, visit};
  b2RayCastInput in;
  in.p1 = toB2(origin);
  in.p2 = {float(origin.x + dx * len), float(origin.y + dy * len)};
  in.maxFraction = 1;
  // Far from the origin a short ray can vanish in float rounding, and Box2D requires a ray with
  // some length.
  if (in.p1 == in.p2) return;
  bp.RayCast(&cb, in);
  if (stopped) {
    // Only the hits before the stopping one, in order, and the stopping one itself.
    const CastHit stop = castHits_[bestIndex];
    // The stopping hit is not nearer than itself, so it remains.
    std::erase_if(castHits_, [&](const CastHit& h) { return nearer(stop, h); });
  }
  std::sort(castHits_.begin(), castHits_.end(), nearer);
}

std::vector<RaycastHit2D> PhysicsWorld::castHits() const {
  std::vector<RaycastHit2D> out;
  out.reserve(castHits_.size());
  for (const auto& h : castHits_) out.push_back(h.hit);
  return out;
}

namespace {
// Accepts the first hit it is shown, which reduces a cast to its nearest hit.
const std::function<bool(const RaycastHit2D&)> kAnyHit = [](const RaycastHit2D&) { return true; };
}  // namespace

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  cast(origin, direction, distance, mask, nullptr);
  return castHits();
}

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  // With kAnyHit the list holds at most one entry, the nearest.
  cast(origin, direction, distance, mask, &kAnyHit);
  if (castHits_.empty()) return std::nullopt;
  return castHits_.front().hit;
}

std::vector<RaycastHit2D> PhysicsWorld::linecastAll(Vec2 from, Vec2 to, uint32_t mask) {
  // Equal end points give a length of 0, for which cast finds nothing.
  cast(from, to - from, (to - from).length(), mask, nullptr);
  return castHits();
}

std::optional<RaycastHit2D> PhysicsWorld::linecast(Vec2 from, Vec2 to, uint32_t mask) {
  cast(from, to - from, (to - from).length(), mask, &kAnyHit);
  if (castHits_.empty()) return std::nullopt;
  return castHits_.front().hit;
}

// Returns the hits from the start up to and including the first one that stops accepts, or all of
// them if it accepts none.
std::vector<RaycastHit2D> PhysicsWorld::linecastUntil(Vec2 from, Vec2 to, uint32_t mask,
                                                      const std::function<bool(const RaycastHit2D&)>& stops) {
  cast(from, to - from, (to - from).length(), mask, &stops);
  return castHits();
}

}  // namespace engine
