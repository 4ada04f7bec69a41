/*
 * Links a grid cell or launcher box with the bubble it holds. SetBusy normally records the link on
 * both sides, while the trigger callback lets a resting bubble claim an empty cell by filling in
 * the cell's side alone. The remaining methods switch cell colliders, empty the cell or show the
 * aim-boost highlight.
 */
#include "field/Square.h"

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/BoostVariables.h"
#include "field/GridBuilder.h"
#include "field/LevelController.h"

Square::Shared& Square::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void Square::awake() {
  boxCollider = gameObject().getComponent<engine::BoxCollider2D>();
  thisName = gameObject().name();
}

void Square::SetBusy(Ball* b) {
  if (b) {
    if (LevelController* main = LevelController::of(engine()).current; main && thisName == "boxCatapult") main->lauchingBall = b;
    if (thisName == "boxCatapult" || thisName == "boxSecond") b->transform().setParent(&transform());
    // A NotSorting bubble still becomes the occupant below, but keeps its own square, collider and
    // drawing order. Passing null clears only this cell; the old bubble's square is untouched.
    if (!b->NotSorting) {
      b->RefreshDecorationOrder();
      b->square = this;
      b->SetupCollider();
      if (b->gameObject().compareTag("centerball")) b->setSortingOrder(100);
    }
  }
  busy = b;
}

void Square::setColliderOn(bool on) {
  if (boxCollider) boxCollider->setEnabled(on);
}

bool Square::colliderOn() const { return boxCollider && boxCollider->enabled(); }

void Square::EnableMeshesAround() {
  GridBuilder* grid = GridBuilder::of(engine()).current;
  if (!grid) return;
  for (Square* s : grid->GetSquaresAround(this, 1)) s->setColliderOn(true);
}

void Square::destroy() {
  gameObject().setTag("Mesh");
  // Goes straight to the engine, bypassing Ball::destroy.
  if (Ball* b = busy.get()) engine().destroy(b->gameObject());
  busy = nullptr;
}

void Square::CheckAimBoost() {
  if (aim_boost_effect && BoostVariables::of(engine()).AimBoost) aim_boost_effect->setActive(true);
}

void Square::onTriggerStay2D(engine::Collider2D& other) {
  // A resting bubble that touches an empty cell settles in it. A bubble in flight or falling only
  // passes through, and must not claim the cells it crosses.
  if (busy.get()) return;
  if (other.gameObject().name().find("ball") == std::string::npos) return;
  Ball* b = other.gameObject().getComponent<Ball>();
  if (!b || b->setTarget || b->falling || b->findMesh) return;
  // Skips SetBusy, so the bubble's parent and square stay unchanged.
  busy = b;
}
