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
  engine().markTransformsChanged();  // colliders pick up their new filter
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (active == active_ || destroyed_) return;
  bool was = activeInHierarchy();
  active_ = active;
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

void GameObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_->componentAttached(ref);
}

void GameObject::removeComponent(Component& c) {
  if (c.removed_) return;
  c.removed_ = true;
  if (c.enableNotified_) {
    c.enableNotified_ = false;
    c.onDisable();
  }
  c.stopAllRoutines();
  c.cancelInvoke();
  scene_->anyDestroyed_ = true;
}

void GameObject::markDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  scene_->anyDestroyed_ = true;
  engine().routines().stopObject(this);
  for (auto& c : components_) {
    engine().routines().stopOwnedBy(c.get());
    engine().invoker().cancelAll(c.get());
  }
  for (Transform* ch : transform_.children()) ch->gameObject().markDestroyed();
}

}  // namespace engine
