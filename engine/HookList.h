#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The hooks the frame loop calls on every live component. Each scene keeps one list per hook
// with only the components that override it, so a frame never visits the rest.
enum class Hook : uint8_t { Start, FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t kHookCount = 4;

constexpr uint8_t hookBit(Hook h) { return static_cast<uint8_t>(1u << static_cast<unsigned>(h)); }

// The hooks T overrides: &T::update names Component's own member unless T, or a class between
// the two, declares one.
template <class T>
constexpr uint8_t overriddenHooks() {
  using Plain = void (Component::*)();
  uint8_t m = 0;
  if (!std::is_same_v<decltype(&T::start), Plain>) m |= hookBit(Hook::Start);
  if (!std::is_same_v<decltype(&T::fixedUpdate), Plain>) m |= hookBit(Hook::FixedUpdate);
  if (!std::is_same_v<decltype(&T::update), Plain>) m |= hookBit(Hook::Update);
  if (!std::is_same_v<decltype(&T::lateUpdate), Plain>) m |= hookBit(Hook::LateUpdate);
  return m;
}

// One scene's components for one hook, in frame order: objects in scene order, components in
// the order they were added. Entries stay until the end-of-frame sweep; a walk skips the ones
// that are not live when it reaches them.
class HookList {
 public:
  void add(Component& c);
  // Drops removed components and those of destroyed objects.
  void sweep();
  // Drops the components of one object (it moves to another scene).
  void dropObject(const GameObject& o);

  // Calls the hook on each live entry. As a walk over the scene's objects would: objects made
  // after objectBound (during the walk) wait for the next one; so do components added to an
  // object the walk has reached. Whether an object counts as active is read once, when the walk
  // reaches it; whether it is destroyed, before every component.
  void run(Hook hook, uint64_t objectBound);

  std::size_t size() const { return items_.size(); }

 private:
  struct Key {
    uint64_t object;
    uint32_t component;
  };
  static Key keyOf(const Component& c);
  static bool before(const Key& a, const Key& b) {
    return a.object != b.object ? a.object < b.object : a.component < b.component;
  }
  std::size_t after(const Key& k) const;
  template <Hook H>
  void walk(uint64_t objectBound);

  std::vector<Component*> items_;
  uint64_t version_ = 0;  // bumped by every change, so a walk knows to find its place again
  int walking_ = 0;
};

}  // namespace engine
