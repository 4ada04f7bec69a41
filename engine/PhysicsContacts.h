#pragma once
// Internal to the physics layer: Box2D's contact callbacks and the hooks they lead to.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace engine {

class PhysicsWorld;
class PhysicsLayers;
class Collider2D;
struct Collision2D;

// Lets two fixtures touch only when their layers collide.
class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsLayers& layers) : layers_(layers) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  const PhysicsLayers& layers_;
};

// Gathers Box2D's begin/end callbacks (which may come mid-step, or at once when a fixture goes)
// and turns them into the components' enter/stay/exit hooks after the step, when Box2D is
// unlocked. Each side of a pair sees enter, one stay per further step, then exit, and an exit
// only after an enter. A side whose collider has left the world, or whose object is destroyed,
// gets nothing more; the other side gets its exit unless the leaving object was destroyed.
class ContactTracker : public b2ContactListener {
 public:
  explicit ContactTracker(PhysicsWorld& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  void dispatch();
  void clear();

 private:
  struct Touch {
    int count = 0;
    std::array<Vec2, 2> points{};
    Vec2 normal;       // from A to B
    Vec2 velocityA, velocityB;
  };
  struct Pair {
    uint64_t a = 0, b = 0;         // collider ids of fixture A and B
    b2Contact* contact = nullptr;  // null once ended
    bool trigger = false;
    bool fresh = true;             // began since the last dispatch
    bool enteredA = false, enteredB = false;
    Touch touch;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    bool begin;
    uint64_t pair;
  };

  static Touch measure(b2Contact& c);
  void deliver(Pair& p, Phase phase);
  bool deliverSide(uint64_t ownId, uint64_t otherId, bool ownIsA, const Pair& p, Phase phase);
  Collision2D collision(Collider2D& own, Collider2D& other, bool ownIsA, const Touch& t) const;

  PhysicsWorld& world_;
  std::map<uint64_t, Pair> pairs_;  // by serial: the order they began
  std::unordered_map<const b2Contact*, uint64_t> live_;
  std::vector<Event> events_;
  uint64_t nextPair_ = 1;
};

}  // namespace engine
