#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"

// An effect object a power-up places on the field (a flame, a leaf, a wave) and removes once
// its bubbles are gone.
class FieldEffect : public engine::Component, public engine::Referable {
 public:
  // A copy of the template at `at`, under `parent` when one is given; null when the scene has
  // no such template.
  static FieldEffect* spawn(engine::Engine& engine, const std::string& path, engine::Vec2 at,
                            engine::Transform* parent = nullptr);
  // Draws its pictures and particles at `order`, over the bubble it covers.
  void drawAt(int order);
  void remove();
};
