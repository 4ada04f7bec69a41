#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

class DrawLine;

// Play without a pointer: left and right turn the aim, space fires, tab swaps the launcher's
// bubbles. While keys aim, the aim line shows as it does under a finger; a finger takes over.
class KeyboardPlay : public engine::Component {
 public:
  DrawLine* line = nullptr;       // the launcher's aim line
  float degreesPerSecond = 70;    // how fast a held key turns the aim
  float widestDegrees = 80;       // the aim turns this far either side of straight up
  float angle = 0;                // degrees from straight up, to the right positive

  // The world point the keys aim at: on the line through the launcher at `angle`.
  engine::Vec2 aimPoint() const;
  void update() override;
};
