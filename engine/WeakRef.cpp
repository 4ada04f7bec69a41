/*
 * Hands out slot indexes for weak references and reuses freed ones; a removal raises the slot's
 * generation, so older references stop matching.
 */
#include "engine/WeakRef.h"

#include "engine/Engine.h"

namespace engine {

Handles& Handles::of(Engine& engine) { return engine.services().get<Handles>(); }

uint32_t Handles::add() {
  if (!free_.empty()) {
    uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  generations_.push_back(1);
  return static_cast<uint32_t>(generations_.size() - 1);
}

void Handles::remove(uint32_t index) {
  ++generations_[index];
  free_.push_back(index);
}

}  // namespace engine
