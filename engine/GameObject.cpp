/*
 * Keeps a scene object's activity, component list and removal marks in step with its scene. An
 * activity change refreshes the cached flag down the subtree first and only then tells the scene.
 * Removal just sets flags, stops routines and delayed calls, and raises the scene's anyDestroyed_;
 * components and objects stay in memory for the end-of-frame sweep.
 */
#include "engine/GameObject.h"

#include <spdlog/spdlog.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    spdlog::error("object '{}': layer {} is outside 0..31", name_, layer);
    return;
  }
  layer_ = layer;
  transform_.touched();  // its colliders pick up their new filter
}

// A subtree whose root keeps its value keeps it throughout, so the walk stops there.
void GameObject::refreshActiveInHierarchy() {
  const Transform* p = transform_.parent();
  const bool now = active_ && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (Transform* ch : transform_.children()) ch->gameObject().refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
  if (active == active_ || destroyed_) return;
  // Read before active_ changes: under an inactive parent the effective state stays false, so
  // propagateActive sees no difference and the scene is not told.
  bool was = activeInHierarchy();
  active_ = active;
  refreshActiveInHierarchy();
  propagateActive(was);
}

void GameObject::propagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive || destroyed_) return;
  if (now)
    scene_->objectActivated(*this);
  else
    scene_->objectDeactivated(*this);
}

void GameObject::attach(std::unique_ptr<Component> c, uint8_t hooks) {
  c->object_ = this;
  c->seq_ = nextComponentSeq_++;
  c->hooks_ = hooks;
  // A component without a start hook counts as started from the outset.
  c->started_ = !(hooks & hookBit(Hook::Start));
  Component& ref = *c;
  components_.push_back(std::move(c));
  // A remembered null for this type would otherwise hide the new component.
  forgetLookups();
  scene_->componentAttached(ref);
}

void GameObject::removeComponent(Component& c) {
  if (c.removed_) return;
  c.removed_ = true;
  engine().markHierarchyChanged();
  if (c.enableNotified_) {
    // Cleared before the call, so onDisable already finds the component marked as disabled.
    c.enableNotified_ = false;
    c.onDisable();
  }
  c.stopAllRoutines();
  c.cancelInvoke();
  componentsRemoved_ = true;
  scene_->anyDestroyed_ = true;
}

void GameObject::markDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  scene_->anyDestroyed_ = true;
  engine().markHierarchyChanged();
  engine().routines().stopObject(this);
  for (auto& c : components_) {
    engine().routines().stopOwnedBy(c.get());
    engine().invoker().cancelAll(c.get());
  }
  for (Transform* ch : transform_.children()) ch->gameObject().markDestroyed();
}

}  // namespace engine
