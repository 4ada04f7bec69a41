#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

class Engine;

// The slots of one engine's referable objects. A slot's generation moves on when its object
// goes, so every reference taken before reads as empty, even after the slot is reused.
class Handles {
 public:
  static Handles& of(Engine& engine);
  uint32_t add();
  void remove(uint32_t index);
  uint32_t generation(uint32_t index) const { return generations_[index]; }

 private:
  std::vector<uint32_t> generations_;
  std::vector<uint32_t> free_;
};

// Base of the components that others hold on to between frames without owning them. Its slot
// is taken with the first reference and given back when the object is deleted.
class Referable {
 protected:
  Referable() = default;
  ~Referable() {
    if (handles_) handles_->remove(index_);
  }

 public:
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;

 private:
  template <class T>
  friend class WeakRef;
  void enter(Handles& handles) const {
    if (handles_) return;
    handles_ = &handles;
    index_ = handles.add();
    generation_ = handles.generation(index_);
  }
  mutable Handles* handles_ = nullptr;
  mutable uint32_t index_ = 0;
  mutable uint32_t generation_ = 0;
};

// A reference that does not own its component: it reads as empty once the component is
// deleted or its object is destroyed (marked for removal at the end of the frame), so a bubble
// that popped is simply "no bubble" to every list and cell that still names it. It must not be
// read after its engine is gone.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* p) : ptr_(p) {
    static_assert(std::is_base_of_v<Referable, T> && std::is_base_of_v<Component, T>,
                  "a WeakRef names a referable component");
    if (!p) return;
    const Referable& r = *p;
    r.enter(Handles::of(p->engine()));
    handles_ = r.handles_;
    index_ = r.index_;
    generation_ = r.generation_;
  }

  T* get() const {
    if (!ptr_ || handles_->generation(index_) != generation_ || ptr_->gameObject().destroyed()) return nullptr;
    return ptr_;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const WeakRef& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  const Handles* handles_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
