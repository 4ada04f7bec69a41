/*
 * Applies the boost buttons to the running level by changing the catapult's bubble, the aim
 * setting or the move limit.
 */
#include "field/InPlayBoosts.h"

#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/BoostVariables.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "field/Square.h"

bool applyColorBall(engine::Engine& engine) {
  LevelController* main = LevelController::of(engine).current;
  Square* catapult = main ? main->catapultSquare() : nullptr;
  Ball* ready = catapult ? catapult->Busy() : nullptr;
  // A refusal changes nothing, so the caller can tell from the result whether the boost was used.
  if (!ready || ready->launched || ready->colorBoost || ready->PowerUp() != Powerups::NONE) return false;
  ready->SetBoost(BoostType::ColorBallBoost);
  return true;
}

bool applyAimBoost(engine::Engine& engine) {
  // Set before the catapult is told, and kept even when there is no catapult yet.
  BoostVariables::of(engine).AimBoost = true;
  if (LevelController* main = LevelController::of(engine).current)
    if (Square* catapult = main->catapultSquare()) catapult->CheckAimBoost();
  return true;
}

bool addExtraMoves(engine::Engine& engine, int moves) {
  // Zero or negative amounts are refused, so this cannot lower the limit.
  if (moves <= 0) return false;
  LevelData& level = LevelData::of(engine);
  level.SetLimitAmount(level.LimitAmount() + static_cast<float>(moves));
  return true;
}
