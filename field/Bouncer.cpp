/*
 * Slides a bubble to a new place with one timed routine and, when that place is the catapult,
 * makes it ready to fire. The two public moves differ only in the flag they pass to move, which
 * calls newBall on arrival when it is set. A new request replaces a running one and starts from
 * wherever the bubble then stands.
 */
#include "field/Bouncer.h"

#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/LevelController.h"
#include "field/Square.h"

void Bouncer::start() {
  targetPrepare = transform().position();
  if (LevelController* main = LevelController::of(engine()).current) {
    isPaused = main->isPaused;
    gameOverBorder = main->gameOverBorder;
  }
}

void Bouncer::update() {
  // A bubble that fell past every pot is removed without points.
  if (!transform().parent() && transform().position().y <= -16.f) engine().destroy(gameObject());
}

void Bouncer::bounceToCatapult(engine::Vec2 position) {
  // Two moves running at once would both write the position, so the old one ends first.
  stopRoutine(moving_);
  moving_ = startRoutine(move(position, true));
}

void Bouncer::bounceTo(engine::Vec2 position) {
  stopRoutine(moving_);
  moving_ = startRoutine(move(position, false));
}

engine::Routine Bouncer::move(engine::Vec2 to, bool ready) {
  tempPosition = transform().position();
  targetPrepare = to;
  startBounce = true;
  startTime = engine().time().time;
  for (;;) {
    // Elapsed time drives t, so 0.15 s gives 0.5 at any frame rate.
    float t = static_cast<float>((engine().time().time - startTime) / kMoveSeconds);
    if (t > 1) t = 1;
    transform().setPosition(engine::Vec2::lerp(tempPosition, targetPrepare, t));
    if (t >= 1) break;
    co_await engine::nextFrame();
  }
  startBounce = false;
  if (ready) newBall();
}

void Bouncer::newBall() {
  if (Ball* b = getComponent<Ball>()) b->newBall = true;
  Square::of(engine()).waitForAnim = false;
  if (LevelController* main = LevelController::of(engine()).current)
    if (Square* catapult = main->catapultSquare()) catapult->CheckAimBoost();
}
