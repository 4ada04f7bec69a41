/*
 * Clears the row through a given bubble in one of two ways. Without water, DestroyLine raises the
 * combo and hands the bubbles found by GetLine to destroyBallsArray. With water it starts
 * washLine, a coroutine that gathers the row by grid cells, spreads a wave outwards from the
 * bubble and then destroys what the cells hold. The callback travels down either path; washLine
 * calls it last, or at once when the bubble, its cell or the grid is missing.
 */
#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "field/Ball.h"
#include "field/FieldEffect.h"
#include "field/FieldHooks.h"
#include "field/GridBuilder.h"
#include "field/LevelController.h"
#include "field/Square.h"
#include "field/WaitForDestroyComponent.h"

// A whole row goes: washed by WATER (everything in it, unbreakables too), or popped by a light.

using engine::Vec2;
using engine::WeakRef;

std::vector<Ball*> LevelController::GetLine(Ball& ball) {
  // The bubble itself goes in first, so it is included whatever the cast hits; the search below
  // keeps repeated hits out.
  std::vector<Ball*> line{&ball};
  engine::PhysicsWorld& physics = engine().physics();
  const Vec2 p = ball.transform().position();
  for (const auto& hit : physics.linecastAll(p - Vec2{10, 0}, p + Vec2{10, 0}, physics.mask({"Ball"})))
    if (Ball* b = hit.collider->gameObject().getComponent<Ball>(); b && std::find(line.begin(), line.end(), b) == line.end())
      line.push_back(b);
  return line;
}

void LevelController::DestroyLine(Ball& ball, bool water, CallBack<> callback) {
  if (!water) {
    SetComboCount(ComboCount() + 1);
    std::vector<WeakRef<Ball>> line;
    for (Ball* b : GetLine(ball)) line.push_back(b);
    destroyBallsArray(std::move(line), 0, false, std::move(callback));
    return;
  }
  startRoutine(washLine(WeakRef<Ball>(&ball), std::move(callback)));
}

engine::Routine LevelController::washLine(WeakRef<Ball> ballRef, CallBack<> callback) {
  Ball* ball = ballRef.get();
  Square* own = ball ? ball->square.get() : nullptr;
  if (!ball || !own || !GridBuilder) {
    if (callback) callback();
    co_return;
  }
  std::vector<Square*> cells = GridBuilder->GetSquares({own->col - 10, own->row}, {own->col + 10, own->row});
  std::vector<Square*> unique;
  for (Square* s : cells)
    if (std::find(unique.begin(), unique.end(), s) == unique.end()) unique.push_back(s);
  for (Square* s : unique)
    if (Ball* b = s->Busy()) b->disableBasicExplosion = true;
  // Copied before the waits and the destruction below, so the sort never needs the bubble again.
  const Vec2 centre = ball->transform().position();
  std::stable_sort(unique.begin(), unique.end(), [&](Square* a, Square* b) {
    return Vec2::distance(a->transform().position(), centre) < Vec2::distance(b->transform().position(), centre);
  });
  std::string wave = ball->waterEffect;
  // The last launched bubble's effect replaces the row bubble's, and must be read before that
  // bubble is destroyed.
  if (Ball* last = latestLaunchedBall.get()) {
    wave = last->waterEffect;
    last->destroy(false, {}, {});
  }

  std::vector<WeakRef<FieldEffect>> effects;
  for (std::size_t i = 0; i < unique.size(); ++i) {
    Square* cell = unique[i];
    if (FieldEffect* fx = FieldEffect::spawn(engine(), wave, cell->transform().position(), &cell->transform())) {
      fx->gameObject().addComponent<WaitForDestroyComponent>();
      if (Ball* b = cell->Busy(); b && !b->Destroyed()) fx->drawAt(b->sortingOrder() + 20);
      effects.push_back(fx);
    }
    if (Ball* b = cell->Busy(); b && !b->Destroyed()) b->setShown(false);
    // Pauses after every second cell: eleven cells give five pauses, about 0.1 seconds in all.
    if (i % 2 == 1) co_await engine::waitSeconds(0.02);
  }
  FieldHooks::of(engine()).sound("wave");
  // Weak references, because a cell may disappear during the waits between destructions.
  std::vector<WeakRef<Square>> order(unique.begin(), unique.end());
  for (auto& ref : order) {
    if (Square* cell = ref.get())
      if (Ball* b = cell->Busy(); b && !b->Destroyed()) {
        if (!b->getComponent<WaitForDestroyComponent>()) b->gameObject().addComponent<WaitForDestroyComponent>();
        b->destroy(true, {Powerups::WATER}, {});
      }
    co_await engine::waitSeconds(0.01);
  }
  for (auto& fx : effects)
    if (FieldEffect* f = fx.get()) f->remove();
  if (callback) callback();
}
