/*
 * Burns the cells around a ball as a timed routine. DestroyAround() starts burnAround(), which
 * spawns an effect in each cell, hides the balls it finds there, plays the pops and hands those
 * balls to destroyBallsArray() with a closing step that removes the effects and runs the caller's
 * callback.
 */
#include <algorithm>

#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/FieldEffect.h"
#include "field/FieldHooks.h"
#include "field/GridBuilder.h"
#include "field/LevelController.h"
#include "field/Square.h"
#include "field/WaitForDestroyComponent.h"

// FIRE and TRIPLE: the cells around a bubble burn, its own first, then the inner ring, then
// the outer one, and the bubbles in them pop as one sequence.

using engine::Vec2;
using engine::WeakRef;

void LevelController::DestroyAround(Ball& ball, int radius, CallBack<> callback) {
  startRoutine(burnAround(WeakRef<Ball>(&ball), radius, std::move(callback)));
}

engine::Routine LevelController::burnAround(WeakRef<Ball> ballRef, int radius, CallBack<> callback) {
  Ball* ball = ballRef.get();
  Square* own = ball ? ball->square.get() : nullptr;
  // With no ball, cell or grid nothing burns, but the callback still runs so the caller's sequence
  // can go on.
  if (!ball || !own || !GridBuilder) {
    if (callback) callback();
    co_return;
  }
  // Position and effect are read before the first wait; the ball itself is not touched after it.
  const Vec2 centre = ball->transform().position();
  const std::string effect = ball->PowerUp() == Powerups::TRIPLE ? tripleEffect : fireEffect;
  std::vector<Square*> cells = GridBuilder->GetSquaresAround(own, radius);
  // Its own cell first, then the touching ring, then the ring beyond.
  auto band = [&](Square* s) {
    if (s == own) return 0;
    return Vec2::distance(s->transform().position(), centre) <= 0.9f ? 1 : 2;
  };
  // The stable sort keeps the grid's order within a band: cells 0.8 and 1.5 away fall in bands 1
  // and 2.
  std::stable_sort(cells.begin(), cells.end(), [&](Square* a, Square* b) { return band(a) < band(b); });

  std::vector<WeakRef<FieldEffect>> effects;
  std::vector<WeakRef<Ball>> burning;
  for (Square* cell : cells) {
    FieldEffect* fx = FieldEffect::spawn(engine(), effect, cell->transform().position());
    if (fx) effects.push_back(fx);
    if (Ball* b = cell->Busy(); b && !b->Destroyed()) {
      b->setShown(false);
      if (fx) fx->drawAt(b->sortingOrder() + 50);
      burning.push_back(b);
      if (cell == own && !b->getComponent<WaitForDestroyComponent>()) b->gameObject().addComponent<WaitForDestroyComponent>();
    }
    if (cell == own)
      co_await engine::nextFrame();
    else
      co_await engine::waitSeconds(0.0001);
  }
  co_await engine::waitSeconds(0.1);
  for (int i = 0; i < 3; ++i) {
    FieldHooks::of(engine()).sound("pops");
    co_await engine::waitSeconds(0.1);
  }
  // The effects are captured by copy because the routine ends here; weak references let the step
  // skip those already gone.
  destroyBallsArray(std::move(burning), 0, false, [effects, callback] {
    for (auto& fx : effects)
      if (FieldEffect* f = fx.get()) f->remove();
    if (callback) callback();
  });
}
