#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers by name, and which pairs of layers collide. Layer 0 is "Default"; every
// pair collides until told otherwise. A mask has bit n set for layer n.
class PhysicsLayers {
 public:
  static constexpr int kCount = 32;
  static constexpr uint32_t kAll = 0xFFFFFFFFu;

  PhysicsLayers();

  // Returns the layer's index: the existing one when the name is taken, the lowest free one
  // otherwise; -1 (logged) for an empty name or when all 32 are named.
  int define(std::string name);
  // Names a given index; false (logged) when the index is outside 0..31 or the name is taken by
  // another index.
  bool define(int index, std::string name);
  int index(std::string_view name) const;  // -1 when unknown
  const std::string& name(int index) const;  // empty for an unnamed or invalid index
  // Unknown names add nothing (and are logged), as a mask of nothing.
  uint32_t mask(std::initializer_list<std::string_view> names) const;

  void setCollision(int a, int b, bool collide);
  bool collide(int a, int b) const;
  uint32_t collisionMask(int layer) const;

 private:
  static bool valid(int i) { return i >= 0 && i < kCount; }
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> matrix_;
};

}  // namespace engine
