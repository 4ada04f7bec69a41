#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// The floating red-packet bubble of a level: it pops up at one side a few seconds after the
// level opens and drifts from side to side at random heights until the player taps it, which
// queues a "Bubble red envelope" and sends the bubble away for the rest of the level.
class FloatingRedPack : public engine::Component {
 public:
  struct Shared {
    FloatingRedPack* current = nullptr;
  };
  static Shared& of(engine::Engine& engine);

  struct Parts {
    engine::GameObject* btnPopo = nullptr;   // the bubble
    engine::Transform* position1 = nullptr;  // the left side
    engine::Transform* position2 = nullptr;  // the right side
  };
  Parts parts;
  bool isMove = false;
  bool isleft = true;
  engine::Vec2 pos1, pos2;

  static constexpr float kShowMin = 3.f, kShowMax = 7.f;  // seconds before it shows
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kCrossSeconds = 15.f;
  static constexpr float kHideSeconds = 0.5f;

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDestroy() override;

  void gotoRedPack();  // the bubble's button
  void hide();

 private:
  void show();
  void move();
  float randomHeight();
  bool hiding_ = false;  // tapped: later taps do nothing
};
