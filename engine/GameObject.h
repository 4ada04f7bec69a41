#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/HookList.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class Scene;
class Engine;

// A scene object: name, tag, layer, active flag, transform and components. Owned by its Scene.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  bool activeSelf() const { return active_; }
  // Cached: kept up to date by setActive and reparenting.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // Marked for removal at the end of the frame; no more hooks run on it.
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), overriddenHooks<T>());
    return ref;
  }
  // The first component that is a T, in the order they were added.
  template <class T>
  T* getComponent() const {
    const void* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    remember(type, const_cast<std::remove_const_t<T>*>(found));
    return found;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children())
      ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Removes one component at the end of the frame.
  void removeComponent(Component& c);

 private:
  friend class Scene;
  friend class Transform;
  friend class Engine;
  friend class HookList;
  void attach(std::unique_ptr<Component> c, uint8_t hooks);
  void refreshActiveInHierarchy();
  void propagateActive(bool wasActive);
  void markDestroyed();
  void remember(const void* type, void* found) const {
    lookups_[nextLookup_] = {type, found};
    nextLookup_ ^= 1;
  }
  void forgetLookups() { lookups_ = {}; }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool componentsRemoved_ = false;  // some wait to be erased at the end of the frame
  uint64_t order_ = 0;  // place in its scene's frame order; rises with every object made or moved in
  uint32_t nextComponentSeq_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // The last two getComponent answers: hot paths ask the same object for the same type every
  // frame, and a failing dynamic_cast is dear. Forgotten whenever components_ changes.
  struct Lookup {
    const void* type = nullptr;
    void* found = nullptr;
  };
  mutable std::array<Lookup, 2> lookups_{};
  mutable uint8_t nextLookup_ = 0;
};

}  // namespace engine
