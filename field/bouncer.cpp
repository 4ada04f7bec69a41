/*
 * Slides a launcher bubble to a box over kMoveSeconds and, when the goal is the catapult, makes it
 * ready on arrival. Both entry points share one routine slot, so a new slide replaces the one in
 * progress.
 */
#include "field/bouncer.h"

#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/Square.h"
#include "field/mainscript.h"

void bouncer::start() {
  targetPrepare = transform().position();
  if (mainscript* main = mainscript::of(engine()).Instance) {
    isPaused = main->isPaused;
    gameOverBorder = main->gameOverBorder;
  }
}

void bouncer::update() {
  // A bubble that fell past every pot is removed without points.
  if (!transform().parent() && transform().position().y <= -16.f) engine().destroy(gameObject());
}

void bouncer::bounceToCatapult(engine::Vec2 position) {
  // A slide stopped here never reaches newBall, so it leaves waitForAnim as it was.
  stopRoutine(moving_);
  moving_ = startRoutine(move(position, true));
}

void bouncer::bounceTo(engine::Vec2 position) {
  stopRoutine(moving_);
  moving_ = startRoutine(move(position, false));
}

engine::Routine bouncer::move(engine::Vec2 to, bool ready) {
  tempPosition = transform().position();
  targetPrepare = to;
  startBounce = true;
  startTime = engine().time().time;
  for (;;) {
    // Progress is elapsed time over 0.3 s: 0.15 s gives 0.5. The cap at 1 makes a late frame land
    // exactly on the goal.
    float t = static_cast<float>((engine().time().time - startTime) / kMoveSeconds);
    if (t > 1) t = 1;
    transform().setPosition(engine::Vec2::lerp(tempPosition, targetPrepare, t));
    if (t >= 1) break;
    co_await engine::nextFrame();
  }
  startBounce = false;
  if (ready) newBall();
}

void bouncer::newBall() {
  if (Ball* b = getComponent<Ball>()) b->newBall = true;
  Square::of(engine()).waitForAnim = false;
  if (mainscript* main = mainscript::of(engine()).Instance)
    if (Square* catapult = main->catapultSquare()) catapult->CheckAimBoost();
}
