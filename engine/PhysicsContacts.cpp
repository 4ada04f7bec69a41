/*
 * Records Box2D's contact callbacks during a step and replays them later as component hooks.
 * BeginContact and EndContact only take notes: a pair gets a serial in pairs_, live_ leads from
 * the Box2D contact to that serial, and events_ keeps the order. dispatch then sends enters and
 * exits in that order, followed by stays. Pairs hold collider ids, not pointers, so deliverSide
 * can look both sides up again before each hook.
 */
#include "engine/PhysicsContacts.h"

#include "engine/Collider2D.h"
#include "engine/Physics.h"

namespace engine {

namespace {
// Relies on each fixture carrying its Collider2D in its user data; the callers use the result
// without a null check.
Collider2D* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

// Replaces Box2D's own category and mask test entirely. A built layer outside 0..31 collides with
// nothing, because collide() rejects it.
bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return layers_.collide(colliderOf(a)->builtLayer_, colliderOf(b)->builtLayer_);
}

ContactTracker::Touch ContactTracker::measure(b2Contact& c) {
  Touch t;
  t.count = c.GetManifold()->pointCount;
  b2Body* a = c.GetFixtureA()->GetBody();
  b2Body* b = c.GetFixtureB()->GetBody();
  // Sensor contacts have no manifold points, so they fall back to the velocities of the body
  // centres. With points, the velocity is taken at the first one and includes spin: a body turning
  // at 2 rad/s and touched 3 units from its centre adds 6 units/s there.
  if (t.count > 0) {
    b2WorldManifold wm;
    c.GetWorldManifold(&wm);
    t.normal = toVec(wm.normal);
    for (int i = 0; i < t.count && i < 2; ++i) t.points[i] = toVec(wm.points[i]);
    t.velocityA = toVec(a->GetLinearVelocityFromWorldPoint(wm.points[0]));
    t.velocityB = toVec(b->GetLinearVelocityFromWorldPoint(wm.points[0]));
  } else {
    t.velocityA = toVec(a->GetLinearVelocity());
    t.velocityB = toVec(b->GetLinearVelocity());
  }
  return t;
}

void ContactTracker::BeginContact(b2Contact* c) {
  Pair p;
  p.a = colliderOf(c->GetFixtureA())->id_;
  p.b = colliderOf(c->GetFixtureB())->id_;
  p.contact = c;
  p.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  // Measured now because the contact may already be over when dispatch sends the enter.
  p.touch = measure(*c);
  uint64_t serial = nextPair_++;
  pairs_.emplace(serial, p);
  live_[c] = serial;
  events_.push_back({true, serial});
}

void ContactTracker::EndContact(b2Contact* c) {
  auto it = live_.find(c);
  // A contact unknown here, such as one begun before clear(), ends silently.
  if (it == live_.end()) return;
  uint64_t serial = it->second;
  live_.erase(it);
  // The pair stays until its exit is sent, but its pointer must go now, as Box2D may free the
  // contact after this call.
  if (auto p = pairs_.find(serial); p != pairs_.end()) p->second.contact = nullptr;
  events_.push_back({false, serial});
}

void ContactTracker::clear() {
  pairs_.clear();
  live_.clear();
  events_.clear();
}

void ContactTracker::dispatch() {
  std::vector<uint64_t> stays;
  // Stays are picked before any event is replayed, so a pair gets enter in its first dispatch and
  // stay from the second. One that began and ended in between gets enter and exit at once.
  for (auto& [serial, p] : pairs_) {
    if (p.contact && !p.fresh) stays.push_back(serial);
    p.fresh = false;
  }
  // Hooks may end or begin pairs (a fixture going ends its contacts at once); those events wait
  // for the next dispatch.
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) {
    auto it = pairs_.find(e.pair);
    if (it == pairs_.end()) continue;
    if (e.begin) {
      deliver(it->second, Phase::Enter);
    } else {
      deliver(it->second, Phase::Exit);
      // Erased by serial, since a hook may have changed the map since the lookup.
      pairs_.erase(e.pair);
    }
  }
  for (uint64_t serial : stays) {
    auto it = pairs_.find(serial);
    // An earlier hook may have ended this contact, and measuring it would then read a dead object.
    if (it == pairs_.end() || !it->second.contact) continue;
    it->second.touch = measure(*it->second.contact);
    deliver(it->second, Phase::Stay);
  }
}

void ContactTracker::deliver(Pair& p, Phase phase) {
  switch (phase) {
    case Phase::Enter:
      // Each side remembers whether its enter was sent, which later decides if it gets stays and
      // an exit.
      p.enteredA = deliverSide(p.a, p.b, true, p, phase);
      p.enteredB = deliverSide(p.b, p.a, false, p, phase);
      break;
    case Phase::Stay:
    case Phase::Exit:
      if (p.enteredA) deliverSide(p.a, p.b, true, p, phase);
      if (p.enteredB) deliverSide(p.b, p.a, false, p, phase);
      break;
  }
}

bool ContactTracker::deliverSide(uint64_t ownId, uint64_t otherId, bool ownIsA, const Pair& p, Phase phase) {
  // Hooks may deactivate, destroy or (outside a frame) free either side: look both up again
  // before every call and stop as soon as one no longer qualifies.
  auto usable = [&](Collider2D*& own, Collider2D*& other) {
    own = world_.aliveCollider(ownId);
    other = world_.aliveCollider(otherId);
    if (!own || !other) return false;
    GameObject& o = own->gameObject();
    if (!own->registered_ || o.destroyed() || !o.activeInHierarchy()) return false;
    if (other->gameObject().destroyed()) return false;
    return phase == Phase::Exit || other->registered_;
  };
  Collider2D* own = nullptr;
  Collider2D* other = nullptr;
  if (!usable(own, other)) return false;
  // Copied so that the loop does not depend on the pair surviving the hooks.
  const bool trigger = p.trigger;
  const Touch touch = p.touch;
  // The count is fixed up front, so components added by a hook miss this event; the check inside
  // the loop covers a list that shrank.
  const std::size_t n = own->gameObject().components().size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!usable(own, other)) break;
    const auto& comps = own->gameObject().components();
    if (i >= comps.size()) break;
    Component& c = *comps[i];
    if (c.removed()) continue;
    if (trigger) {
      switch (phase) {
        case Phase::Enter: c.onTriggerEnter2D(*other); break;
        case Phase::Stay: c.onTriggerStay2D(*other); break;
        case Phase::Exit: c.onTriggerExit2D(*other); break;
      }
    } else {
      Collision2D col = collision(*own, *other, ownIsA, touch);
      if (phase == Phase::Exit) col.contactCount = 0;
      switch (phase) {
        case Phase::Enter: c.onCollisionEnter2D(col); break;
        case Phase::Stay: c.onCollisionStay2D(col); break;
        case Phase::Exit: c.onCollisionExit2D(col); break;
      }
    }
  }
  return true;
}

Collision2D ContactTracker::collision(Collider2D& own, Collider2D& other, bool ownIsA, const Touch& t) const {
  Collision2D c;
  c.collider = &other;
  c.otherCollider = &own;
  c.rigidbody = other.attachedRigidbody();
  c.otherRigidbody = own.attachedRigidbody();
  c.contactCount = t.count;
  c.points = t.points;
  c.point = t.points[0];
  // The measured normal runs from A to B, so it is flipped when the receiver is A. For velocities
  // (3,0) of A and (1,0) of B, A sees a relative velocity of (-2,0) and B sees (2,0).
  c.normal = ownIsA ? -t.normal : t.normal;
  Vec2 vOwn = ownIsA ? t.velocityA : t.velocityB;
  Vec2 vOther = ownIsA ? t.velocityB : t.velocityA;
  c.relativeVelocity = vOther - vOwn;
  return c;
}

}  // namespace engine
