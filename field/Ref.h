#pragma once
#include <cstddef>
#include <memory>

#include "engine/GameObject.h"

// Components that others hold on to between frames carry a life flag. A Ref to one reads as
// empty once the component is gone or its object has been destroyed, so a bubble that popped
// is simply "no bubble" to every list and cell that still names it.
class Tracked {
 public:
  Tracked() : alive_(std::make_shared<bool>(true)) {}
  ~Tracked() { *alive_ = false; }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  std::shared_ptr<const bool> lifeFlag() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), alive_(p ? p->lifeFlag() : nullptr) {}

  T* get() const { return ptr_ && *alive_ && !ptr_->gameObject().destroyed() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<const bool> alive_;
};
