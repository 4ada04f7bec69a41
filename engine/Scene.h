#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Engine;
class Component;

// Owns the objects of one loaded scene.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }

  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // "A/B/C" from a root object, or a plain name anywhere; active objects only (as Unity's Find).
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findIncludingInactive(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  std::vector<GameObject*> roots() const;
  std::size_t objectCount() const { return objects_.size(); }
  template <class Fn>
  void forEachObject(Fn&& fn) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) fn(*objects_[i]);
  }

  // Removed at the end of the frame in which the delay runs out.
  void destroy(GameObject& object, double delaySeconds = 0);

  // While a build scope is open, new components wait to be awoken until the scope closes, so a
  // builder can set them up first (as a scene or template loads whole before Awake).
  class BuildScope {
   public:
    explicit BuildScope(Scene& s);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

 private:
  friend class GameObject;
  friend class Component;
  friend class Engine;
  void componentAttached(Component& c);
  void listHooks(Component& c);
  void objectActivated(GameObject& o);
  void objectDeactivated(GameObject& o);
  void awaken(Component& c);
  // Runs onDisable/onDestroy and erases every marked object; returns how many went.
  std::size_t removeDestroyed();
  void runDelayedDestroys(double now);
  void moveObjectTo(GameObject& root, Scene& other);
  void destroyAll();
  void runHook(Hook hook) { hooks_[static_cast<std::size_t>(hook)].run(hook, lastObjectOrder_); }

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> pendingAwake_;
  struct DelayedDestroy {
    GameObject* object;
    double due;
  };
  std::vector<DelayedDestroy> delayed_;
  HookList hooks_[kHookCount];
  uint64_t lastObjectOrder_ = 0;
  int buildDepth_ = 0;
  bool anyDestroyed_ = false;
};

}  // namespace engine
