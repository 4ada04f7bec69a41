#pragma once
#include <string>

#include "core/ItemColor.h"
#include "engine/Multicast.h"

namespace engine {
class Engine;
}

// The colour-mark setting: a small symbol of its own on each plain colour, on the colour ball
// and on the lamps, so that colours can be told apart by shape. It lives in the preference
// store under "ColorMarks" (1 on, 0 off; off when absent). One per engine.
class ColorMarks {
 public:
  static ColorMarks& of(engine::Engine& engine);
  static bool enabled(engine::Engine& engine);
  // Stores and saves the choice; every mark on screen follows at once.
  static void set(engine::Engine& engine, bool on);

  // The mark's picture for a colour: "mark_BLUE" … "mark_ORANGE", "mark_any" for a colour ball
  // (it matches every colour); empty for bubbles without a plain colour.
  static std::string picture(ItemColor color, bool colourBall = false);

  // Raised with the new setting after it changes.
  engine::Multicast<bool> changed;

 private:
  bool loaded_ = false;
  bool on_ = false;
};
