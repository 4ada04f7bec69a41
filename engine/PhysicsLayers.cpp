/*
 * Keeps the layer names in a fixed array, where an empty string marks a free slot, and the
 * collision rules as one 32-bit row per layer. setCollision writes both rows of a pair, so the
 * table stays symmetric and collide needs to read just one.
 */
#include "engine/PhysicsLayers.h"

#include <spdlog/spdlog.h>

namespace engine {

PhysicsLayers::PhysicsLayers() {
  names_[0] = "Default";
  matrix_.fill(kAll);
}

int PhysicsLayers::define(std::string name) {
  if (name.empty()) {
    spdlog::error("physics layer: an empty name cannot be defined");
    return -1;
  }
  // Looked up first so that defining a name twice gives the same index and uses no second slot.
  if (int i = index(name); i >= 0) return i;
  for (int i = 0; i < kCount; ++i)
    if (names_[i].empty()) {
      names_[i] = std::move(name);
      return i;
    }
  spdlog::error("physics layer '{}': all {} layers are taken", name, kCount);
  return -1;
}

bool PhysicsLayers::define(int i, std::string name) {
  if (!valid(i) || name.empty()) {
    spdlog::error("physics layer '{}' at {}: needs a name and an index in 0..31", name, i);
    return false;
  }
  // Giving an index its current name again passes, and a new name replaces the old one.
  if (int taken = index(name); taken >= 0 && taken != i) {
    spdlog::error("physics layer '{}' is already layer {}", name, taken);
    return false;
  }
  names_[i] = std::move(name);
  return true;
}

int PhysicsLayers::index(std::string_view name) const {
  // Without this an empty name would match the first free slot.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& PhysicsLayers::name(int i) const {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  return valid(i) ? names_[i] : none;
}

uint32_t PhysicsLayers::mask(std::initializer_list<std::string_view> names) const {
  // Names at layers 0 and 3 give 1 | 8 = 9.
  uint32_t m = 0;
  for (std::string_view n : names) {
    int i = index(n);
    if (i < 0)
      spdlog::warn("physics layer '{}' is not defined; the mask leaves it out", n);
    else
      m |= 1u << i;
  }
  return m;
}

void PhysicsLayers::setCollision(int a, int b, bool on) {
  if (!valid(a) || !valid(b)) {
    spdlog::error("physics layers {} and {}: outside 0..31", a, b);
    return;
  }
  if (on) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

// The shift binds tighter than the &, so this tests bit b of row a.
bool PhysicsLayers::collide(int a, int b) const { return valid(a) && valid(b) && (matrix_[a] >> b & 1u); }

uint32_t PhysicsLayers::collisionMask(int layer) const { return valid(layer) ? matrix_[layer] : 0; }

}  // namespace engine
