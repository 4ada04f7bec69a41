#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/render/Renderable.h"

namespace engine {

// Draws one picture of the PictureCache at its object's world position, rotation and scale.
class SpriteRenderer : public Renderable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string picture, Color tint = Color::white(), std::string layer = "Default",
                          int order = 0)
      : sprite(std::move(picture)), color(tint) {
    sortingLayer = std::move(layer);
    sortingOrder = order;
  }

  std::string sprite;            // picture name ("ball_BLUE"); empty draws nothing
  Color color = Color::white();  // multiplies the picture; alpha fades it
  bool flipX = false, flipY = false;
  // World size at scale 1; zero takes the picture's own (its pixels / pixels per unit).
  Vec2 size{0, 0};

  // A pose on top of the transform, for animation that must not move the object itself (a
  // skeletal figure's idle sway): offset in local units, scale, degrees, alpha.
  struct Pose {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    float rotation = 0;
    float alpha = 1;
  };
  Pose pose;
};

}  // namespace engine
