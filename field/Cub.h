#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class SkeletonAnimation;
}  // namespace engine

// A freed cub: it parachutes from its bubble to a spot at the bottom of the field and stays
// there. Freed cubs are drawn lower in front of higher.
class Cub : public engine::Component {
 public:
  static constexpr float kFallSeconds = 2.1f;

  engine::GameObject* shadow = nullptr;
  engine::GameObject* parachute = nullptr;
  engine::SkeletonAnimation* body = nullptr;
  engine::Animator* anim = nullptr;
  std::array<engine::Vec2, 2> randomPos{};  // corners of the landing area
  engine::Vec2 targetPos;
  bool landed = false;

  void SetLayer(int i);

  void start() override;
  void fixedUpdate() override;

 private:
  void land();
  engine::Vec2 startPos_;
  double startTime_ = 0;
  bool falling_ = false;
  bool arrived_ = false;
};

// The animal inside a cub bubble: every 10 to 19 whole seconds it stirs (the trigger "idle").
class CubInBubble : public engine::Component {
 public:
  engine::Animator* anim = nullptr;
  void start() override;

 private:
  engine::Routine stir();
};
