#pragma once
#include <array>

#include "engine/Component.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class GuidanceTouchFilter;

// The guidance mask in use: a hole a quarter larger than its target control that starts ten
// times too large and settles onto it, smoothly in game time, or linearly in real time while
// the game is paused. Everything around the hole is darkened and swallows touches.
class GuidanceHole : public engine::Component {
 public:
  struct Parts {
    engine::RectTransform* mask = nullptr;         // the hole (the child "mask")
    GuidanceTouchFilter* penetrate = nullptr;  // the mask's touch filter
    engine::Transform* canvas = nullptr;          // "CanvasMask", whose units the sizes are in
    // The darkening around the hole, kept at its edges: left, right, top, bottom (their pivots
    // on the side that touches the hole), and the rim drawn over its border.
    std::array<engine::RectTransform*, 4> shades{};
    engine::RectTransform* rim = nullptr;
  } parts;

  static constexpr float Margin = 1.25f;
  static constexpr float StartFactor = 10.f;

  engine::RectTransform* Target = nullptr;
  float _shrinkTime = 0.5f;
  bool isPauseGame = false;
  float _targetOffsetX = 0, _targetOffsetY = 0;
  float _currentOffsetX = 0, _currentOffsetY = 0;
  float _shrinkVelocityX = 0, _shrinkVelocityY = 0;

  void SetTarget(engine::RectTransform* target, bool isPauseGame, float timer);
  void ClearTaget();
  void update() override;

 private:
  void followTarget();
  void setHoleSize(float w, float h);
  bool timedShrink_ = false;
  float elapsed_ = 0;
};
