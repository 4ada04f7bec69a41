/*
 * Converts between world units, with y upward, and screen pixels, with y downward from the top
 * left corner; `position` lands at the screen's centre. The two conversions undo each other and
 * share one scale for both axes. With the defaults that scale is 1280 / (2 * 5) = 128 pixels per
 * unit, so world (1, 1) maps to pixel (488, 512).
 */
#pragma once
#include "engine/Math.h"

namespace engine {

// Orthographic camera: `size` is half the visible height in world units.
class Camera {
 public:
  Vec2 position{0, 0};
  float size = 5;
  int screenWidth = 720;
  int screenHeight = 1280;
  Color background = Color::rgb8(30, 40, 70);

  float aspect() const { return screenHeight > 0 ? float(screenWidth) / float(screenHeight) : 1.f; }
  float halfWidth() const { return size * aspect(); }
  // `size` must not be 0 here, and screenToWorld() also needs a screen height other than 0, since
  // it divides by this result.
  float pixelsPerUnit() const { return screenHeight / (2 * size); }
  Vec2 worldToScreen(Vec2 w) const {
    float ppu = pixelsPerUnit();
    return {(w.x - position.x) * ppu + screenWidth * 0.5f, screenHeight * 0.5f - (w.y - position.y) * ppu};
  }
  Vec2 screenToWorld(Vec2 s) const {
    float ppu = pixelsPerUnit();
    return {(s.x - screenWidth * 0.5f) / ppu + position.x, (screenHeight * 0.5f - s.y) / ppu + position.y};
  }
};

}  // namespace engine
