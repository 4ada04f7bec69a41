#pragma once
#include <vector>

#include "core/ItemColor.h"
#include "core/Powerups.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace engine {
class Animator;
class Image;
class ParticleEffect;
class SpriteRenderer;
}  // namespace engine
class Ball;

// A power-up lamp beside the field: every popped bubble of its colour fills it by one
// fifteenth; full, it glows, and a tap loads its power-up into the bubble in the catapult.
// A level switches it off with a 0 in its place of the "POWERUPS" line.
class Lamp : public engine::Component {
 public:
  // One fifteenth in single precision: fifteen steps from 0 make exactly 1.
  static constexpr float kStep = 0.06666667f;

  // The lamps that are switched on, for players that read the screen (the bot).
  struct Shared {
    std::vector<Lamp*> lamps;
  };
  static Shared& of(engine::Engine& engine);

  engine::Image* fillRect = nullptr;  // the gauge; its fill amount is the charge
  ItemColor colorLamp{};
  engine::GameObject* light = nullptr;  // the glow while full
  Powerups powerup = Powerups::NONE;
  engine::Animator* anim = nullptr;     // "Play": the glow pulse
  engine::GameObject* lightningEffect = nullptr;
  engine::Image* mark = nullptr;        // the colour's mark, shown while colour marks are on
  engine::WeakRef<Ball> ball;
  ItemColor clickedLampColor{};

  float charge() const;
  bool full() const { return charge() == 1.0f; }
  // A tap now would load the power-up.
  bool ready() const;

  void Fill(ItemColor color);
  void OnClick();
  void ApplyPower();
  void RefreshMark();

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  engine::Routine resetGauge();
  int poppedSubscription_ = 0;
  int marksSubscription_ = 0;
};

// The lightning of a used lamp: it points at the catapult and hides once its sparks are gone.
class LightContainerLamp : public engine::Component {
 public:
  engine::ParticleEffect* ps = nullptr;  // its sparks
  engine::SpriteRenderer* bolt = nullptr;  // stretched from the lamp to the catapult
  engine::Transform* catapult = nullptr;

  void start() override;
  void onEnable() override;
  void update() override;
  void Hide();
};
