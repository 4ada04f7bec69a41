#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/PhysicsLayers.h"
#include "engine/Rigidbody2D.h"

class b2World;
class b2Body;

namespace engine {

class Engine;
class GameObject;
class Transform;
class ContactTracker;
class LayerFilter;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;       // the surface normal at the point, pointing out of the collider
  float distance = 0;
  float fraction = 0;  // distance / the cast's length
};

// What a solid contact hook receives, seen from the object receiving it.
struct Collision2D {
  Collider2D* collider = nullptr;        // the other object's collider
  Collider2D* otherCollider = nullptr;   // this object's collider
  Rigidbody2D* rigidbody = nullptr;      // the other's body, null when static
  Rigidbody2D* otherRigidbody = nullptr; // this object's body, null when static
  int contactCount = 0;                  // 0 on exit, where the rest is as last seen
  std::array<Vec2, 2> points{};
  Vec2 point;                            // the first contact point
  Vec2 normal;                           // from the other collider towards this one
  Vec2 relativeVelocity;                 // the other's velocity minus this one's, at the contact
  GameObject& gameObject() const;        // the other object
};

// The 2D physics of one engine, over Box2D. Queries and contacts see only colliders in the world
// (enabled, on active objects) whose objects are not destroyed; trigger colliders answer queries.
// Every query first brings bodies and shapes up to their transforms (cheap when no transform
// changed since the last one).
//
// Contact hooks run after each step, never inside Box2D, on every component of both objects
// (disabled ones too, as a falling object with its behaviour off must still hear what it lands
// in). Each side gets enter, a stay for every further step the pair touches, then exit. A
// collider that leaves the world (disabled, deactivated, destroyed) hears nothing more; the
// other side hears the exit after the next step, unless the leaver no longer exists by then
// (its object or component destroyed): nothing is sent about destroyed objects. As in Box2D,
// only pairs with a dynamic body touch: static and kinematic colliders never meet each other.
class PhysicsWorld {
 public:
  static constexpr uint32_t kAllLayers = PhysicsLayers::kAll;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One simulation step: sync, Box2D step, pose write-back, then the contact hooks.
  void step(float dt);

  Vec2 gravity() const { return gravity_; }
  void setGravity(Vec2 g);
  void setIterations(int velocity, int position);

  // Layers.
  int defineLayer(std::string name) { return layers_.define(std::move(name)); }
  bool defineLayer(int index, std::string name) { return layers_.define(index, std::move(name)); }
  int layer(std::string_view name) const { return layers_.index(name); }
  const std::string& layerName(int index) const { return layers_.name(index); }
  uint32_t mask(std::initializer_list<std::string_view> names) const { return layers_.mask(names); }
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const { return layers_.collide(a, b); }

  // Colliders whose shapes overlap the circle (touching counts), nearest centre first; equal
  // distances keep the order in which the colliders first joined the world.
  std::vector<Collider2D*> overlapCircle(Vec2 center, float radius, uint32_t mask = kAllLayers);
  std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t mask = kAllLayers);
  Collider2D* overlapPoint(Vec2 point, uint32_t mask = kAllLayers);
  // Hits nearest first, one per collider. A cast that starts inside a shape does not hit that
  // shape (Box2D's rule); it hits the others it enters. A zero direction or length hits nothing.
  std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                       float distance = std::numeric_limits<float>::infinity(),
                                       uint32_t mask = kAllLayers);
  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction,
                                      float distance = std::numeric_limits<float>::infinity(),
                                      uint32_t mask = kAllLayers);
  std::vector<RaycastHit2D> linecastAll(Vec2 from, Vec2 to, uint32_t mask = kAllLayers);
  std::optional<RaycastHit2D> linecast(Vec2 from, Vec2 to, uint32_t mask = kAllLayers);
  // linecastAll's hits up to and including the first that `stops` accepts (all of them when
  // none does); shapes beyond that hit are not tested.
  std::vector<RaycastHit2D> linecastUntil(Vec2 from, Vec2 to, uint32_t mask,
                                          const std::function<bool(const RaycastHit2D&)>& stops);

  // Brings bodies and shapes up to the transforms; queries and steps do this themselves.
  void sync();

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  // Whether a body that moves is awake (still falling, sliding or turning).
  bool anyBodyMoving() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class ContactTracker;
  friend class LayerFilter;
  // No dynamic body (only they touch anything), none awake, none told to move: a step would
  // change nothing.
  bool idle() const;

  struct Pose {
    Vec2 m0{1, 0}, m1{0, 1};  // the columns of the linear part
    Vec2 t;
    float angle = 0;          // degrees, the sum of local rotations
    Vec2 scale{1, 1};         // the product of local scales
  };
  class PoseCache;

  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void forgetCollider(Collider2D& c);
  void markDirty(Collider2D& c);
  Collider2D* aliveCollider(uint64_t id) const {
    auto it = alive_.find(id);
    return it == alive_.end() ? nullptr : it->second;
  }
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);
  void applyMass(Rigidbody2D& rb);

  void syncBody(Rigidbody2D& rb, PoseCache& poses);
  void syncCollider(Collider2D& c, PoseCache& poses);
  void detachFixture(Collider2D& c);
  void createFixture(Collider2D& c, b2Body* body);
  Rigidbody2D* ownerOf(const Collider2D& c) const;
  void writeBack();
  bool queryable(const Collider2D& c, uint32_t mask) const;
  struct CastHit {
    RaycastHit2D hit;
    uint64_t id;
  };
  // Fills castHits_ nearest first. With `stops`, the ray is clipped at the nearest hit it
  // accepts and the hits end there; a null `stops` keeps every hit.
  void cast(Vec2 origin, Vec2 dir, float length, uint32_t mask,
            const std::function<bool(const RaycastHit2D&)>* stops);
  std::vector<RaycastHit2D> castHits() const;

  Engine& engine_;
  PhysicsLayers layers_;
  Vec2 gravity_{0, -9.81f};
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
  std::unique_ptr<LayerFilter> filter_;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<b2World> world_;

  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::unordered_map<const GameObject*, Rigidbody2D*> bodyOf_;
  std::unordered_map<uint64_t, Collider2D*> alive_;  // every collider that joined once and still exists
  std::vector<Collider2D*> dirty_;
  std::vector<CastHit> castHits_;  // reused by every cast
  uint64_t nextColliderId_ = 1;
  uint64_t syncedEpoch_ = ~uint64_t{0};
  bool fullSync_ = true;
  bool stepping_ = false;
};

}  // namespace engine
