/*
 * Turns popped bubbles into lamp charge and a tap into a power-up on the catapult's bubble. Pops
 * arrive through Ball's OnPopped and go to Fill, which keeps the charge in the gauge image's fill
 * amount rather than in a field. A tap runs OnClick, which asks ready() and then ApplyPower; that
 * passes the power-up to the LevelController and empties the gauge. OnClick also switches on the
 * lightning object, whose LightContainerLamp tracks the catapult until its sparks end and then
 * switches itself off.
 */
#include "field/Lamp.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "field/Ball.h"
#include "field/ColorMarks.h"
#include "field/FieldHooks.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "field/Square.h"

Lamp::Shared& Lamp::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

float Lamp::charge() const { return fillRect ? fillRect->fillAmount() : 0.f; }

void Lamp::start() {
  if (fillRect) fillRect->setFillAmount(0);
  if (light) light->setActive(false);
  if (lightningEffect) lightningEffect->setActive(false);
  if (colorLamp == ItemColor{}) spdlog::error("lamp's color not defined");
  RefreshMark();
}

// Both handlers capture `this`, so they must live no longer than the enabled lamp; onDisable drops
// them by the ids kept here and takes the lamp off the shared list.
void Lamp::onEnable() {
  poppedSubscription_ = Ball::of(engine()).OnPopped.subscribe([this](ItemColor c) { Fill(c); });
  marksSubscription_ = ColorMarks::of(engine()).changed.subscribe([this](bool) { RefreshMark(); });
  of(engine()).lamps.push_back(this);
}

void Lamp::onDisable() {
  Ball::of(engine()).OnPopped.unsubscribe(poppedSubscription_);
  ColorMarks::of(engine()).changed.unsubscribe(marksSubscription_);
  poppedSubscription_ = marksSubscription_ = 0;
  std::erase(of(engine()).lamps, this);
}

void Lamp::Fill(ItemColor color) {
  const GameState state = gameStatus(engine());
  // charge() gives 0 for a missing gauge, so the separate null test is what protects the calls
  // below.
  if (color != colorLamp || charge() >= 1.0f || !fillRect) return;
  if (state != GameState::BlockedGame && state != GameState::Playing) return;
  fillRect->setFillAmount(fillRect->fillAmount() + kStep);
  // Exact equality works because of kStep; full() makes the same test, so a step size that jumped
  // past 1 would leave the lamp charged but never lit or usable.
  if (fillRect->fillAmount() == 1.0f) {
    FieldHooks::of(engine()).sound("powerup_fill");
    if (anim) anim->setTrigger("Play");
    if (light) light->setActive(true);
  }
}

// Needs an unboosted bubble in the catapult, a full gauge and the Playing state. The const_casts
// are only there to reach engine() from a const method.
bool Lamp::ready() const {
  const LevelController* main = LevelController::of(const_cast<Lamp*>(this)->engine()).current;
  Square* catapult = main ? main->catapultSquare() : nullptr;
  const Ball* b = catapult ? catapult->Busy() : nullptr;
  const Ball* launching = main ? main->lauchingBall.get() : nullptr;
  return b && full() && gameStatus(const_cast<Lamp*>(this)->engine()) == GameState::Playing &&
         b->PowerUp() == Powerups::NONE && !(launching && launching->colorBoost) && gameObject().activeInHierarchy();
}

void Lamp::OnClick() {
  LevelController* main = LevelController::of(engine()).current;
  Square* catapult = main ? main->catapultSquare() : nullptr;
  // Remembered before the ready() test because ApplyPower checks both values again.
  ball = catapult ? catapult->Busy() : nullptr;
  clickedLampColor = colorLamp;
  if (!ready()) return;
  if (light) light->setActive(false);
  FieldHooks::of(engine()).sound("powerup_click_" + std::to_string(engine().random().range(0, 3)));
  if (lightningEffect) {
    lightningEffect->transform().setPosition(transform().position());
    lightningEffect->setActive(true);
  }
  startRoutine(resetGauge());
  ApplyPower();
}

// Only puts the gauge image back at its local origin after the delay; the charge itself is emptied
// at once in ApplyPower.
engine::Routine Lamp::resetGauge() {
  co_await engine::waitSeconds(1.5);
  if (fillRect) fillRect->transform().setLocalPosition({0, 0});
}

void Lamp::ApplyPower() {
  if (!ball.get() || !full() || colorLamp != clickedLampColor) return;
  if (LevelController* main = LevelController::of(engine()).current) main->SetPower(powerup);
  fillRect->setFillAmount(0);
}

void Lamp::update() {
  const auto& powerups = LevelData::of(engine()).powerups;
  // Power-up values count from 1 and the level's list from 0, so value 3 reads powerups[2]. A
  // value outside the list switches the lamp off just as a 0 entry does.
  const int slot = static_cast<int>(powerup) - 1;
  if (slot < 0 || slot >= static_cast<int>(powerups.size()) || powerups[static_cast<std::size_t>(slot)] == 0) {
    gameObject().setActive(false);
    return;
  }
  // Roughly one frame in a hundred, so the pulse comes at irregular intervals.
  if (full() && engine().random().range(0, 100) == 1 && anim) anim->setTrigger("Play");
}

void Lamp::RefreshMark() {
  if (!mark) return;
  const std::string picture = ColorMarks::picture(colorLamp);
  mark->sprite = picture;
  mark->gameObject().setActive(!picture.empty() && ColorMarks::enabled(engine()));
}

void LightContainerLamp::start() {
  if (const LevelController* main = LevelController::of(engine()).current; main && main->boxCatapult)
    catapult = &main->boxCatapult->transform();
}

void LightContainerLamp::onEnable() {
  if (ps) ps->play();
}

void LightContainerLamp::update() {
  if (catapult) {
    // With the catapult 3 right and 4 up, the length is 5 and the angle about 53 degrees; the bolt
    // becomes 5 long with its centre at 2.5, so it spans from lamp to catapult.
    const engine::Vec2 to = catapult->position() - transform().position();
    transform().setRotation(std::atan2(to.y, to.x) * engine::kRad2Deg);
    if (bolt) {
      bolt->size = {to.length(), bolt->size.y};
      bolt->transform().setLocalPosition({to.length() / 2, 0});
    }
  }
  if (ps && !ps->isAlive()) Hide();
}

void LightContainerLamp::Hide() { gameObject().setActive(false); }
