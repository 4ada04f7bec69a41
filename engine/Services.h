#pragma once
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;

namespace detail {
// Type numbers for the slots: given once per type, the same for every engine of the process.
std::size_t nextServiceSlot();
template <class T>
std::size_t serviceSlot() {
  static const std::size_t slot = nextServiceSlot();
  return slot;
}
}  // namespace detail

// What the game running on one engine keeps for as long as that engine lives: one object per
// type, made on first use (from the engine, when the type's constructor takes one) and
// destroyed with the engine, after its scenes, newest first. Class-wide state lives here, so
// two engines in one process never share any. Not thread-safe: an engine and all it owns are
// used from one thread at a time.
class Services {
 public:
  explicit Services(Engine& engine) : engine_(engine) {}
  ~Services() { clear(); }
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The engine's T, made now when it has none.
  template <class T>
  T& get() {
    const std::size_t slot = detail::serviceSlot<T>();
    if (slot < slots_.size() && slots_[slot]) return *static_cast<T*>(slots_[slot]);
    return make<T>(slot);
  }
  // The engine's T, or null when none was made yet.
  template <class T>
  T* find() const {
    const std::size_t slot = detail::serviceSlot<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
  }
  std::size_t size() const { return made_.size(); }
  // Destroys every object, newest first; an object made by a destructor meanwhile goes too.
  void clear();

 private:
  struct Made {
    std::size_t slot;
    void* object;
    void (*destroy)(void*);
  };

  template <class T>
  T& make(std::size_t slot) {
    static_assert(std::is_constructible_v<T, Engine&> || std::is_default_constructible_v<T>,
                  "a service is made from the engine or from nothing");
    if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
    assert(!making(slot) && "a service's constructor asked for itself");
    making_.push_back(slot);
    struct Done {
      std::vector<std::size_t>& making;
      ~Done() { making.pop_back(); }
    } done{making_};
    std::unique_ptr<T> object;
    if constexpr (std::is_constructible_v<T, Engine&>)
      object = std::make_unique<T>(engine_);
    else
      object = std::make_unique<T>();
    T* raw = object.release();
    slots_[slot] = raw;
    made_.push_back({slot, raw, [](void* p) { delete static_cast<T*>(p); }});
    return *raw;
  }
  bool making(std::size_t slot) const;

  Engine& engine_;
  std::vector<void*> slots_;  // by type number
  std::vector<Made> made_;    // in the order made
  std::vector<std::size_t> making_;
};

}  // namespace engine
