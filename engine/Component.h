#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

class Collider2D;
struct Collision2D;
class Renderable;

// A behaviour attached to a GameObject. The hooks run at the moments the engine's frame loop
// defines; `enabled` switches the per-frame hooks off.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  Scene& scene() const { return object_->scene(); }
  Engine& engine() const { return object_->engine(); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const { return !removed_ && enabled_ && object_ && object_->activeInHierarchy(); }
  // Removed from its object; it goes at the end of the frame and gets no more hooks.
  bool removed() const { return removed_; }

  template <class T>
  T* getComponent() const { return object_->getComponent<T>(); }

  // Routines: run at once up to their first wait; owned by this component and stopped when its
  // object is destroyed or deactivated.
  RoutineId startRoutine(Routine r);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Delayed calls by name on game time.
  void invoke(std::string name, float delaySeconds, std::function<void()> fn);
  void invokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> fn);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;

  // What the renderer draws: asked of every component each drawn frame, cheaper than a cast.
  virtual Renderable* asRenderable() { return nullptr; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter2D(Collider2D& other) {}
  virtual void onTriggerStay2D(Collider2D& other) {}
  virtual void onTriggerExit2D(Collider2D& other) {}
  virtual void onCollisionEnter2D(const Collision2D& c) {}
  virtual void onCollisionStay2D(const Collision2D& c) {}
  virtual void onCollisionExit2D(const Collision2D& c) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend class HookList;
  GameObject* object_ = nullptr;
  uint32_t seq_ = 0;     // place among its object's components, in the order they were added
  uint8_t hooks_ = 0;    // the per-frame hooks it overrides (HookList.h)
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;  // start ran, or it has none to run
  bool enableNotified_ = false;  // onEnable ran and onDisable has not yet
  bool removed_ = false;
};

}  // namespace engine
