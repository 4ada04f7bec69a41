/*
 * Plays the GROW power-up as a coroutine in two passes over a column of cells. The first pass
 * grows the leaves one at a time, each waiting for LeafGrowth to report that it is done, and hides
 * the bubbles; the second destroys the bubbles and removes the leaves. Bubbles, cells and leaves
 * are held by weak references, since they may disappear between frames.
 */
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "field/Ball.h"
#include "field/FieldEffect.h"
#include "field/FieldHooks.h"
#include "field/GridBuilder.h"
#include "field/GrowVine.h"
#include "field/LevelController.h"
#include "field/Square.h"
#include "field/WaitForDestroyComponent.h"

// GROW: a vine climbs a column of seven cells towards row 0, a leaf in each, and takes the
// bubbles it passes.

using engine::Vec2;
using engine::WeakRef;

void LeafGrowth::start() {
  const Vec2 full = transform().localScale();
  transform().setLocalScale(full * 0.05f);
  // The flag is set when the tween ends, and growEffect waits for it before moving to the next
  // cell.
  engine::tween::scale(transform(), full, seconds).setEase(engine::Ease::OutBack).onComplete([this] { grown = true; });
}

void LevelController::GrowEffectPub(Ball& ball, CallBack<> callback) {
  startRoutine(growEffect(WeakRef<Ball>(&ball), std::move(callback)));
}

engine::Routine LevelController::growEffect(WeakRef<Ball> ballRef, CallBack<> callback) {
  Ball* ball = ballRef.get();
  Square* own = ball ? ball->square.get() : nullptr;
  if (!ball || !own || !GridBuilder) {
    // The callback runs on this early exit too, so a caller waiting for it is not left hanging.
    if (callback) callback();
    co_return;
  }
  FieldHooks::of(engine()).sound("leaf");
  // The vine starts above the bubble, or at the bubble the aim line ends on.
  GridPoint start{own->col, own->row - 1};
  if (Ball* aimed = BallOnLine[0].get())
    if (Square* s = aimed->square.get()) start = {s->col, s->row};
  // Seven cells counting the start, as from row 10 to row 4; nearer the top the column is cut at
  // row 0.
  const std::vector<Square*> cells = GridBuilder->GetSquares({start.x, start.y - 6}, start);
  const std::string leafTemplate = ball->LeafEffect;
  ball->setShown(false);
  ball->destroy(false, {}, {});

  struct Leaf {
    WeakRef<FieldEffect> leaf;
    WeakRef<Square> cell;
  };
  std::vector<Leaf> leaves;
  for (Square* cell : cells) {
    FieldEffect* leaf = FieldEffect::spawn(engine(), leafTemplate, cell->transform().position(), &cell->transform());
    Ball* b = cell->Busy();
    if (b && b->Destroyed()) b = nullptr;
    if (b && !b->getComponent<WaitForDestroyComponent>()) b->gameObject().addComponent<WaitForDestroyComponent>();
    const WeakRef<Ball> taken(b);  // it may go another way while the leaf grows
    if (leaf) {
      if (b) leaf->drawAt(b->sortingOrder() + 20);
      leaves.push_back({leaf, cell});
      LeafGrowth* growth = leaf->getComponent<LeafGrowth>();
      WeakRef<FieldEffect> l(leaf);
      // The leaf is tested first because growth belongs to its object and must not be read once
      // that is gone.
      if (growth) co_await engine::waitUntil([l, growth] { return !l.get() || growth->grown; });
    }
    if (Ball* still = taken.get()) still->setShown(false);
    co_await engine::nextFixedStep();
  }
  for (Leaf& l : leaves) {
    if (Square* cell = l.cell.get())
      if (Ball* b = cell->Busy(); b && !b->Destroyed()) {
        b->setShown(true);
        b->destroy(false, {}, {});
      }
    if (FieldEffect* leaf = l.leaf.get()) leaf->remove();
    co_await engine::waitSeconds(0.05);
  }
  if (callback) callback();
}
