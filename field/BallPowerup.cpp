#include "core/GameStatus.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "field/Ball.h"
#include "field/ColorManager.h"
#include "field/ColorMarks.h"
#include "field/FieldHooks.h"
#include "field/GridBuilder.h"
#include "field/LevelController.h"
#include "field/Square.h"

// A bubble's power-up going off, and the lights and clouds that react to a match check.

using engine::WeakRef;

void Ball::ExecutePowerup(CallBack<> callback) {
  LevelController* main = LevelController::of(engine()).current;
  if (PowerUp() == Powerups::NONE || !square.get() || executed || !main) {
    if (callback) callback();
    return;
  }
  executed = true;
  WeakRef<Ball> self(this);
  // GROW and WATER take their bubble with them once their effect is over.
  auto thenPop = [self, callback] {
    if (callback) callback();
    if (Ball* b = self.get()) b->destroy(false, {}, {});
  };
  switch (PowerUp()) {
    case Powerups::FIRE:
      removeDecorations();
      main->DestroyAround(*this, 2, std::move(callback));
      break;
    case Powerups::TRIPLE:
      main->DestroyAround(*this, 1, std::move(callback));
      break;
    case Powerups::GROW:
      main->GrowEffectPub(*this, thenPop);
      break;
    case Powerups::WATER:
      main->DestroyLine(*waterRowBall(), true, thenPop);
      break;
    case Powerups::NONE:
      break;
  }
}

Ball* Ball::waterRowBall() {
  // A field bubble washes its own row, and so does a shot that landed in row 0; any other shot
  // washes the row of the first bubble found above or beside it.
  GridBuilder* grid = GridBuilder::of(engine()).current;
  Square* own = square.get();
  if (!grid || !own || !launched || own->row == 0) return this;
  const int r = own->row, c = own->col;
  const int probes[6][2] = {{r - 1, c}, {r - 1, c + 1}, {r - 1, c + 2}, {r - 1, c - 2}, {r, c + 1}, {r, c - 1}};
  for (auto [row, col] : probes)
    if (Square* s = grid->GetSquare(row, col); s && s != own)
      if (Ball* b = s->Busy(); b && b != this && !b->Destroyed()) return b;
  return this;
}

void Ball::setShown(bool shown) {
  if (picture) picture->setEnabled(shown && !(kind_ && kind_->decorationMode == DecorationMode::Replace && !decorations.empty()));
  for (engine::GameObject* d : decorations)
    if (!d->destroyed()) d->setActive(shown);
  if (colorMark_) colorMark_->setActive(shown && ColorMarks::enabled(engine()) && !destroyed_);
  if (shown) RefreshColorMark();
}

void Ball::FindLight() {
  LevelController* main = LevelController::of(engine()).current;
  if (!main) return;
  engine::PhysicsWorld& physics = engine().physics();
  auto near = physics.overlapCircle(transform().position(), 0.5f, physics.mask({"Ball"}));
  if (near.size() > 10) near.resize(10);
  std::vector<WeakRef<Ball>> touching;
  for (engine::Collider2D* c : near)
    if (Ball* b = c->gameObject().getComponent<Ball>(); b && b != this) touching.push_back(b);
  // In play, a shot's turn runs while the game is blocked: that counts as playing here, or no
  // shot could ever reach a light or a cloud.
  const GameState state = gameStatus(engine());
  if (state != GameState::Playing && state != GameState::BlockedGame) return;
  WeakRef<Ball> self(this);
  for (auto& r : touching) {
    Ball* b = r.get();
    if (!b) continue;
    if (b->gameObject().compareTag("light")) {
      main->DestroySingle(*b, 0);
      if (Ball* me = self.get()) main->DestroySingle(*me, 0);
    } else if (b->gameObject().compareTag("cloud")) {
      if (auto* cm = b->getComponent<ColorManager>()) cm->ChangeRandomColor();
    }
  }
}
