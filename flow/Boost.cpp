/*
 * Spends one stored boost per tap, or passes the tap to the shop, and keeps the tick and the count
 * in step with the result. A tap goes from OnClickBoost through the checks in SetBoost to
 * SpendBoost, at once when the stock pays, or later from the shop's callback. SpendBoost applies
 * the effect to the running level or, for the aim boost with no level, leaves a flag in
 * BoostVariables that CheckBoost reads when a button is enabled.
 */
#include "flow/Boost.h"

#include "core/GameSettings.h"
#include "core/GameStatus.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "field/Ball.h"
#include "field/BoostVariables.h"
#include "field/InPlayBoosts.h"
#include "field/LevelController.h"
#include "field/Square.h"
#include "flow/BoostShop.h"
#include "flow/HudReadout.h"
#include "flow/MenuManager.h"
#include "flow/PlayerProgress.h"
#include "flow/SoundPlayer.h"

namespace {

constexpr int kExtraMoves = 5;

}  // namespace

void Boost::onEnable() {
  // With this setting on the button hides itself before it subscribes, so the subscription id
  // stays zero and onDisable has nothing to undo.
  if (GameSettings::of(engine()).isKtgame_WhiteBag) {
    gameObject().setActive(false);
    return;
  }
  // Cleared first because CheckBoost only turns the tick on; a tick left from an earlier use would
  // otherwise stay.
  DisableCheck();
  CheckBoost();
  showCount();
  threwSubscription_ = Ball::of(engine()).OnThrew.subscribe([this] {
    if (boostType == BoostType::ColorBallBoost) DisableCheck();
  });
}

void Boost::onDisable() {
  if (threwSubscription_) Ball::of(engine()).OnThrew.unsubscribe(threwSubscription_);
  threwSubscription_ = 0;
}

// Other features fill the stock while the level runs (the lucky wheel).
void Boost::update() { showCount(); }

void Boost::showCount() {
  if (lbItemNum) lbItemNum->text = HudReadout::GetPlus(Player::of(engine()).getBoostNum(static_cast<int>(boostType)));
}

void Boost::OnClickBoost() { SetBoost(boostType); }

// Inside a level the early returns come before anything is spent, so a refused tap costs no stock
// and makes no click. Without a level these checks are skipped.
void Boost::SetBoost(BoostType type) {
  engine::Engine& e = engine();
  if (LevelController* main = LevelController::of(e).current) {
    const GameState state = gameStatus(e);
    if (state != GameState::Playing && state != GameState::PlayMenu) return;
    // A visible tick means the boost is still applied, so a second tap can't pay for it again.
    if (check && check->activeSelf()) return;
    const Ball* launching = main->lauchingBall.get();
    if (launching && launching->PowerUp() != Powerups::NONE) return;
    // A colour ball needs a bubble waiting in the catapult; without one a stored boost would be
    // spent on nothing (between shots the next bubble is still on its way).
    if (type == BoostType::ColorBallBoost) {
      Square* catapult = main->catapultSquare();
      const Ball* ready = catapult ? catapult->Busy() : nullptr;
      if (!ready || ready->launched || ready->colorBoost) return;
    }
  }
  SoundPlayer::play(e, "click");
  if (Player::of(e).useBoostNum(static_cast<int>(type))) {
    SpendBoost(type);
    return;
  }
  MenuManager* menus = MenuManager::of(e).current;
  BoostShop* shop = menus && menus->MenuBoostShop ? menus->MenuBoostShop->getComponent<BoostShop>() : nullptr;
  if (!shop) return;
  // The answer may come when this button is already gone; the weak reference then drops it. The
  // int is the shop's price, which has no use here.
  shop->SetBoost(type, [self = engine::WeakRef<Boost>(this), type](int) {
    if (Boost* b = self.get()) b->SpendBoost(type);
  });
}

void Boost::SpendBoost(BoostType type) {
  engine::Engine& e = engine();
  showCount();
  if (PlayerProgress* progress = PlayerProgress::of(e).current) progress->BoostActivated = true;
  const bool inLevel = LevelController::of(e).current != nullptr;
  switch (type) {
    case BoostType::ExtraSwitchBallsBoost: addExtraMoves(e, kExtraMoves); break;
    case BoostType::ColorBallBoost:
      if (inLevel) applyColorBall(e);
      break;
    case BoostType::AimBoost:
      if (inLevel) {
        applyAimBoost(e);
      } else {
        BoostVariables::of(e).AimBoost = true;
      }
      break;
  }
  if (check) check->setActive(true);
}

void Boost::DisableCheck() {
  if (check) check->setActive(false);
}

// The colour ball has no case here, so enabling a button never restores its tick.
void Boost::CheckBoost() {
  if (!check) return;
  const BoostVariables& on = BoostVariables::of(engine());
  if ((boostType == BoostType::AimBoost && on.AimBoost) ||
      (boostType == BoostType::ExtraSwitchBallsBoost && on.ExtraSwitchBallsBoost))
    check->setActive(true);
}
