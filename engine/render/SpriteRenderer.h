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
};

}  // namespace engine
