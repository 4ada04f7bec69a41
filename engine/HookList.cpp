/*
 * Keeps components sorted by their object's frame order and then their own number, and calls one
 * hook on each that is eligible. Hooks may change the list while it is being walked, so each
 * change raises version_, and the walk then finds its place again by key instead of by index.
 */
#include "engine/HookList.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

HookList::Key HookList::keyOf(const Component& c) { return {c.object_->order_, c.seq_}; }

std::size_t HookList::after(const Key& k) const {
  // Finds the first entry past the key, which works even if the key's own entry has gone.
  auto it = std::upper_bound(items_.begin(), items_.end(), k,
                             [](const Key& key, const Component* c) { return before(key, keyOf(*c)); });
  return static_cast<std::size_t>(it - items_.begin());
}

void HookList::add(Component& c) {
  ++version_;
  const Key k = keyOf(c);
  // Nearly always the newest component of the newest object.
  if (items_.empty() || before(keyOf(*items_.back()), k)) {
    items_.push_back(&c);
    return;
  }
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(after(k)), &c);
}

void HookList::sweep() {
  ++version_;
  std::erase_if(items_, [](const Component* c) { return c->removed_ || c->object_->destroyed_; });
}

void HookList::dropObject(const GameObject& o) {
  ++version_;
  std::erase_if(items_, [&](const Component* c) { return c->object_ == &o; });
}

template <Hook H>
void HookList::walk(uint64_t objectBound) {
  const GameObject* current = nullptr;
  bool currentLive = false;
  uint32_t componentBound = 0;
  for (std::size_t i = 0; i < items_.size();) {
    Component& c = *items_[i];
    const GameObject& o = *c.object_;
    // Entries are sorted by object, so everything from here on lies past the bound too.
    if (o.order_ > objectBound) break;
    if (&o != current) {
      current = &o;
      // Activity is read once per object: if its first component deactivates it, the others still
      // run in this walk. Destruction is checked again for every component.
      currentLive = !o.destroyed_ && o.activeInHierarchy_;
      // Components that the object's own hooks add get numbers from this bound up and wait for a
      // later walk.
      componentBound = o.nextComponentSeq_;
    }
    if (!currentLive || c.seq_ >= componentBound || c.removed_ || !c.awoken_ || !c.enabled_ || o.destroyed_ ||
        (H == Hook::Start && c.started_)) {
      ++i;
      continue;
    }
    // Taken before the hook, which may change the object's order by moving it.
    const Key k = keyOf(c);
    const uint64_t version = version_;
    if constexpr (H == Hook::Start) {
      // Set first, so a nested start walk does not start it twice.
      c.started_ = true;
      c.start();
    } else if constexpr (H == Hook::FixedUpdate) {
      c.fixedUpdate();
    } else if constexpr (H == Hook::Update) {
      c.update();
    } else {
      c.lateUpdate();
    }
    // A hook that added, or moved away, components shifts the entries: find the place again.
    i = version == version_ ? i + 1 : after(k);
  }
}

void HookList::run(Hook hook, uint64_t objectBound) {
  ++walking_;
  switch (hook) {
    case Hook::Start: walk<Hook::Start>(objectBound); break;
    case Hook::FixedUpdate: walk<Hook::FixedUpdate>(objectBound); break;
    case Hook::Update: walk<Hook::Update>(objectBound); break;
    case Hook::LateUpdate: walk<Hook::LateUpdate>(objectBound); break;
  }
  --walking_;
  // A component starts once: the start list keeps only those still waiting.
  if (hook == Hook::Start && walking_ == 0) {
    ++version_;
    std::erase_if(items_, [](const Component* c) { return c->started_; });
  }
}

}  // namespace engine
