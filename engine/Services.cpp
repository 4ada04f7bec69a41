#include "engine/Services.h"

#include <algorithm>
#include <atomic>

namespace engine {

std::size_t detail::nextServiceSlot() {
  // A process-wide counter of types, not of state: each type takes its number once.
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void Services::clear() {
  while (!made_.empty()) {
    Made m = made_.back();
    made_.pop_back();
    slots_[m.slot] = nullptr;
    m.destroy(m.object);
  }
}

bool Services::making(std::size_t slot) const { return std::find(making_.begin(), making_.end(), slot) != making_.end(); }

}  // namespace engine
