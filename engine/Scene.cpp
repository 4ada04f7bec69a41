/*
 * Keeps a scene's objects in the order they arrived and drives their components through awake,
 * onEnable, onDisable and onDestroy. Flags on each component record which of these calls it has
 * had, so attaching, activating, deactivating and removing can meet the same component without
 * repeating one. Destroying only marks an object; removeDestroyed later runs the hooks, unlinks
 * the object and frees it. An open build scope holds new components back in pendingAwake_ until
 * the outermost scope closes.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() { destroyAll(); }

GameObject& Scene::createObject(std::string name, Transform* parent) {
  engine_.markHierarchyChanged();
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  o.order_ = ++lastObjectOrder_;
  if (parent) {
    o.transform().parent_ = parent;
    parent->children_.push_back(&o.transform());
    o.refreshActiveInHierarchy();
    if (parent->gameObject().destroyed()) o.markDestroyed();  // goes with its parent
  }
  return o;
}

static bool matches(const GameObject& o, std::string_view nameOrPath, bool includeInactive) {
  if (o.destroyed() || (!includeInactive && !o.activeInHierarchy())) return false;
  return o.name() == nameOrPath;
}

// A path must start at a root. Roots sharing the first name are tried in turn, so with two roots
// "A", "A/B" finds the B under the second when the first has none.
GameObject* Scene::findIncludingInactive(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& o : objects_)
      if (matches(*o, nameOrPath, true)) return o.get();
    return nullptr;
  }
  std::string_view head = nameOrPath.substr(0, slash);
  for (auto& o : objects_) {
    if (o->transform().parent() || !matches(*o, head, true)) continue;
    if (Transform* t = o->transform().find(nameOrPath.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& o : objects_)
      if (matches(*o, nameOrPath, false)) return o.get();
    return nullptr;
  }
  GameObject* g = findIncludingInactive(nameOrPath);
  return g && g->activeInHierarchy() ? g : nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyed() && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->destroyed()) out.push_back(o.get());
  return out;
}

// A delay of zero or less marks the object at once; a longer one becomes a due time on the game
// clock, so it follows timeScale.
void Scene::destroy(GameObject& object, double delay) {
  if (delay > 0) {
    delayed_.push_back({&object, engine_.time().time + delay});
    return;
  }
  object.markDestroyed();
}

void Scene::runDelayedDestroys(double now) {
  if (delayed_.empty()) return;
  // The loop runs over a copy, and due entries leave delayed_ first, so nothing that marking sets
  // off can disturb it.
  auto due = delayed_;
  std::erase_if(delayed_, [&](const DelayedDestroy& d) { return d.due <= now; });
  for (auto& d : due)
    if (d.due <= now) d.object->markDestroyed();
}

Scene::BuildScope::BuildScope(Scene& s) : scene_(s) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
  if (--scene_.buildDepth_ > 0) return;
  // Awake all, then onEnable, in the order they were added.
  auto pending = std::move(scene_.pendingAwake_);
  // With the depth at 0 and the list moved out, a component added by an awake call outside a new
  // scope is awoken at once instead of joining this loop.
  scene_.pendingAwake_.clear();
  for (Component* c : pending) scene_.awaken(*c);
}

void Scene::listHooks(Component& c) {
  for (std::size_t h = 0; h < kHookCount; ++h)
    if (c.hooks_ & hookBit(static_cast<Hook>(h))) hooks_[h].add(c);
}

void Scene::componentAttached(Component& c) {
  engine_.markHierarchyChanged();
  listHooks(c);
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&c);
    return;
  }
  awaken(c);
}

// Runs awake and then onEnable for one component. Each flag is set before its call, so a nested
// awaken cannot repeat it. An inactive object is skipped here and comes back through
// objectActivated.
void Scene::awaken(Component& c) {
  GameObject& o = c.gameObject();
  if (o.destroyed() || c.removed_ || !o.activeInHierarchy()) return;
  if (!c.started_) engine_.noteStartsPending();
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // Checked again because awake may have destroyed or deactivated the object.
  if (c.enabled_ && !c.enableNotified_ && !o.destroyed() && o.activeInHierarchy()) {
    c.enableNotified_ = true;
    c.onEnable();
  }
}

// Lists parents before children, as a snapshot that hooks cannot alter by reparenting.
static void collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* ch : o.transform().children()) collectSubtree(ch->gameObject(), out);
}

void Scene::objectActivated(GameObject& root) {
  engine_.markHierarchyChanged();
  std::vector<GameObject*> objs;
  collectSubtree(root, objs);
  for (GameObject* o : objs) {
    if (!o->activeInHierarchy()) continue;
    // Walked by index because awake may add components and so reallocate the vector.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // Inside a build scope an unawoken component waits, and the search keeps it from being
      // queued twice; one awoken earlier still gets its onEnable now.
      if (buildDepth_ > 0 && !c.awoken_) {
        if (std::find(pendingAwake_.begin(), pendingAwake_.end(), &c) == pendingAwake_.end())
          pendingAwake_.push_back(&c);
        continue;
      }
      awaken(c);
    }
  }
}

// awoken_ stays set, so a later activation calls onEnable again but not awake. A component that
// never got onEnable gets no onDisable.
void Scene::objectDeactivated(GameObject& root) {
  engine_.markHierarchyChanged();
  std::vector<GameObject*> objs;
  collectSubtree(root, objs);
  for (GameObject* o : objs) {
    engine_.routines().stopObject(o);
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      engine_.routines().stopOwnedBy(&c);
      if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
      }
    }
  }
}

std::size_t Scene::removeDestroyed() {
  if (!anyDestroyed_) return 0;
  // Cleared before the hooks, so a request raised by one of them stays set for the next call.
  anyDestroyed_ = false;
  // Hooks first, while every object is still in place; erase afterwards.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.destroyed_ && !o.componentsRemoved_) continue;
    for (std::size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      if (!o.destroyed_ && !c.removed_) continue;
      if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
      }
      if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
      }
      engine_.routines().stopOwnedBy(&c);
      engine_.invoker().cancelAll(&c);
    }
  }
  for (HookList& list : hooks_) list.sweep();
  std::size_t before = objects_.size();
  std::vector<std::unique_ptr<GameObject>> gone;
  std::size_t kept = 0;
  // Closes the gaps in place and keeps the order: from A, B, C with B marked, C moves to slot 1
  // and the resize leaves two.
  for (auto& o : objects_) {
    if (o->destroyed_) {
      gone.push_back(std::move(o));
      continue;
    }
    if (o->componentsRemoved_) {
      o->componentsRemoved_ = false;
      std::erase_if(o->components_, [](const auto& c) { return c->removed_; });
      o->forgetLookups();
    }
    if (&objects_[kept] != &o) objects_[kept] = std::move(o);
    ++kept;
  }
  objects_.resize(kept);
  // Reads through the object pointers, so it has to run while gone still owns the removed objects.
  std::erase_if(delayed_, [](const DelayedDestroy& d) { return d.object->destroyed_; });
  for (auto& o : gone) {
    Transform& t = o->transform();
    if (t.parent_ && !t.parent_->gameObject().destroyed_) t.detachFromParent();
  }
  // Any destroyed child of a destroyed parent goes with it; detach links so no one sees stale ones.
  for (auto& o : gone) {
    o->transform().parent_ = nullptr;
    o->transform().children_.clear();
  }
  return before - objects_.size();
}

// Makes the subtree a root of other, which must be a different scene: push_back into the same
// vector could invalidate the iterator. Each object leaves the hook lists here and is listed there
// once it has its new order number.
void Scene::moveObjectTo(GameObject& root, Scene& other) {
  engine_.markHierarchyChanged();
  std::vector<GameObject*> objs;
  collectSubtree(root, objs);
  root.transform().detachFromParent();
  root.refreshActiveInHierarchy();
  for (GameObject* o : objs) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it == objects_.end()) continue;
    for (HookList& list : hooks_) list.dropObject(*o);
    o->scene_ = &other;
    o->order_ = ++other.lastObjectOrder_;  // after everything already there
    if (o->destroyed_ || o->componentsRemoved_) other.anyDestroyed_ = true;
    other.objects_.push_back(std::move(*it));
    objects_.erase(it);
    for (auto& c : o->components_) other.listHooks(*c);
  }
}

void Scene::destroyAll() {
  for (auto& o : objects_) o->markDestroyed();
  removeDestroyed();
}

}  // namespace engine
