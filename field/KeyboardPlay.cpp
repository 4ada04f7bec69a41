/*
 * Lets the arrow keys turn the aim, Tab swap the boost and Space shoot. The angle is kept between
 * frames and turned into a point that goes to the aim line and the launch, while a finger on the
 * screen takes precedence.
 */
#include "field/KeyboardPlay.h"

#include <algorithm>
#include <cmath>

#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/DrawLine.h"
#include "field/LevelController.h"
#include "field/Square.h"

using engine::Key;
using engine::Vec2;

Vec2 KeyboardPlay::aimPoint() const {
  const Vec2 origin = DrawLine::of(engine()).waypoints[0];
  const float rad = angle * engine::kPi / 180.f;
  // Far enough up to aim (above the lowest aiming height), near enough to count as a release.
  const float rise = 5.f;
  // The angle counts from straight up, positive to the right: 45 degrees gives a point 5 right and
  // 5 up.
  return origin + Vec2{std::tan(rad) * rise, rise};
}

void KeyboardPlay::update() {
  LevelController* main = LevelController::of(engine()).current;
  if (!main || !line) return;
  const engine::Input& input = engine().input();
  if (input.pressed() || input.releasedThisFrame()) return;  // the finger aims
  if (gameStatus(engine()) != GameState::Playing || LevelController::of(engine()).StopControl) return;

  const bool left = input.keyHeld(Key::Left), right = input.keyHeld(Key::Right);
  // Both arrows together cancel out.
  if (left != right) {
    const float step = degreesPerSecond * engine().time().deltaTime;
    angle = std::clamp(angle + (right ? step : -step), -widestDegrees, widestDegrees);
  }
  // The frame of a key's release counts too, so the line shows the final angle.
  if (left || right || input.keyReleasedThisFrame(Key::Left) || input.keyReleasedThisFrame(Key::Right))
    line->keyAim = aimPoint();

  if (input.keyPressedThisFrame(Key::Tab)) main->ChangeBoost();
  if (input.keyPressedThisFrame(Key::Space)) {
    Square* catapult = main->catapultSquare();
    Ball* ready = catapult ? catapult->Busy() : nullptr;
    if (!ready) return;
    const Vec2 p = aimPoint();
    // The launch takes the trace of this very aim.
    line->Draw(0, p);
    if (ready->PowerUp() == Powerups::TRIPLE) {
      line->Draw(1, p);
      line->Draw(2, p);
    }
    // A refused launch keeps the key aim, so the player can try again.
    if (ready->TryLaunch(p)) line->keyAim.reset();
  }
}
