/*
 * Moves bubbles through the launcher and handles the touch that swaps them. Each frame a
 * LauncherBox first fills its square if it is empty, then releases a bubble that has left it, so a
 * released box is refilled on a later frame. The square's thisName decides whether it acts as
 * catapult or second box. ChangeControl passes a touch near it to LevelController::ChangeBoost.
 */
#include "field/LauncherBox.h"

#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/Bouncer.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "field/Square.h"

void LauncherBox::update() {
  // ChangeBoost sets this flag while two bubbles trade places; the distance test below could
  // otherwise release one in mid-swap.
  if (Square::of(engine()).waitForAnim) return;
  LevelController* main = LevelController::of(engine()).current;
  Square* self = getComponent<Square>();
  if (!main || !self) return;
  const GameState state = gameStatus(engine());
  const bool isCatapult = self->thisName == "boxCatapult";
  const bool isSecond = self->thisName == "boxSecond";

  if (!self->Busy()) {
    if (isCatapult) {
      Square* second = self->boxSecond;
      Ball* next = second ? second->Busy() : nullptr;
      if (next && state == GameState::Playing) {
        if (auto* b = next->getComponent<Bouncer>()) b->bounceToCatapult(transform().position());
        main->lauchingBall = next;
        next->setSortingOrder(next->sortingOrder() + 10);
        self->SetBusy(next);
        if (self->aim_boost_effect) self->aim_boost_effect->setActive(false);
        // Empties the second box so that it makes a new bubble and the two boxes never share one.
        second->SetBusy(nullptr);
        main->SetColorsForNewBall();
      }
    } else if (isSecond) {
      const float moves = LevelData::of(engine()).LimitAmount();
      const bool playing = state == GameState::Playing || state == GameState::WaitForTarget2;
      const bool preparing = state == GameState::WinProccess || state == GameState::PrePlayBanner;
      // In play the last move belongs to the catapult's bubble, so with 1 move left nothing new is
      // made here; while preparing, that same 1 still yields a bubble.
      if ((playing && moves > 1) || (preparing && moves > 0)) {
        if (Ball* b = main->createFirstBall(transform().position())) {
          self->SetBusy(b);
          b->NotSorting = true;
        }
      }
    }
  }

  if (Ball* b = self->Busy()) {
    if (isCatapult && b->setTarget) self->SetBusy(nullptr);
    if (isSecond && engine::Vec2::distance(b->transform().position(), transform().position()) > 0.9f)
      self->SetBusy(nullptr);
  }
}

void ChangeControl::update() {
  engine::Input& input = engine().input();
  if (!input.pressedThisFrame() || input.overUi()) return;
  LevelController* main = LevelController::of(engine()).current;
  if (gameStatus(engine()) != GameState::Playing || !main) return;
  const engine::Vec2 p = engine().camera().screenToWorld(input.position());
  // Compared in world units, edge included, hence the conversion from screen position.
  if (engine::Vec2::distance(p, transform().position()) <= radius) main->ChangeBoost();
}
