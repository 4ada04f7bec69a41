/*
 * Decides what a landed bubble removes and carries out each removal. afterLanding calls
 * DestroyMatchColors, which gathers a group in checkNearestColor and passes it to the level
 * controller or, when the group is too small, goes straight to SeekAndDestroyAloneBall. destroy
 * takes one bubble out: it may refuse, open the bubble, send it flying or pop it, and a pop ends
 * through ExecutePowerup. StartFall and FlyToTarget are the other ways out of the field. Bubbles
 * can vanish between steps, so callbacks hold weak references.
 */
#include <algorithm>

#include "core/GameSettings.h"
#include "core/GameStatus.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "field/Ball.h"
#include "field/ColorManager.h"
#include "field/FieldHooks.h"
#include "field/FieldSettings.h"
#include "field/FlightCurve.h"
#include "field/GridBuilder.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "field/ScoreLabel.h"
#include "field/Square.h"
#include "field/WaitForDestroyComponent.h"

// A landed bubble's match check, the removal of bubbles, falling and freeing cubs.

using engine::Vec2;
using engine::WeakRef;

namespace {

bool matchable(const Ball& b) { return b.type() == ItemTypes::Simple || b.type() == ItemTypes::Cub; }

bool contains(const std::vector<Ball*>& v, const Ball* b) { return std::find(v.begin(), v.end(), b) != v.end(); }

}  // namespace

void Ball::connectNearBalls() {
  nearBalls.clear();
  engine::PhysicsWorld& physics = engine().physics();
  for (engine::Collider2D* c : physics.overlapCircle(transform().position(), 0.5f, physics.mask({"Ball"}))) {
    Ball* b = c->gameObject().getComponent<Ball>();
    if (!b || b == this) continue;
    // The size is tested before adding, so up to nine neighbours are kept.
    if (nearBalls.size() <= 8) nearBalls.push_back(b);
  }
  countNEarBalls = static_cast<int>(nearBalls.size());
}

void Ball::afterLanding() {
  // The match check runs twice for a plain shot: once at once, and once more after the shot's
  // own power-up and those of its Extra neighbours have fired.
  newBall = false;
  DestroyMatchColors();
  WeakRef<Ball> self(this);
  ExecutePowerup([self] {
    Ball* shot = self.get();
    if (!shot) return;
    const bool plain = shot->type() == ItemTypes::Simple;
    // Collected before the first one fires, because firing can change the neighbours that are
    // being walked through.
    std::vector<Ball*> extras;
    if (plain)
      for (auto& n : shot->nearBalls)
        if (Ball* b = n.get(); b && b->type() == ItemTypes::Extra && !b->Destroyed()) extras.push_back(b);
    if (extras.empty()) {
      shot->DestroyMatchColors();
    } else {
      for (Ball* e : extras) {
        if (!e->getComponent<WaitForDestroyComponent>()) e->gameObject().addComponent<WaitForDestroyComponent>();
        e->ExecutePowerup([self, &engine = shot->engine()] {
          // If the shot itself was taken by the power-up, there is no group left to check, but the
          // search for loose bubbles still has to run.
          if (Ball* s = self.get()) s->DestroyMatchColors();
          else if (LevelController* main = LevelController::of(engine).current) main->SeekAndDestroyAloneBall();
        });
      }
    }
    if (plain) shot->CheckNearBreakable();
  });
}

void Ball::DestroyMatchColors() {
  LevelController* main = LevelController::of(engine()).current;
  if (!main) return;
  // A bubble already removed cannot match, yet its going may have left others hanging, so the
  // loose-bubble search runs in its place.
  if (Destroyed() || gameObject().destroyed()) {
    main->SeekAndDestroyAloneBall();
    return;
  }
  checkNearestColor();
}

// Takes same-coloured neighbours within 0.9 as seeds and floods on from each. A colour ball
// accepts seeds of any colour, and each flood then follows its seed's own colour, so one shot can
// clear several colours.
void Ball::checkNearestColor() {
  LevelController* main = LevelController::of(engine()).current;
  engine::PhysicsWorld& physics = engine().physics();
  const uint32_t ballMask = physics.mask({"Ball"});
  std::vector<Ball*> group{this};

  std::vector<Ball*> stack;
  auto flood = [&](Ball* from) {
    stack.push_back(from);
    while (!stack.empty()) {
      Ball* x = stack.back();
      stack.pop_back();
      const Vec2 xp = x->transform().position();
      for (engine::Collider2D* c : physics.overlapCircle(xp, 1.0f, ballMask)) {
        Ball* y = c->gameObject().getComponent<Ball>();
        if (!y || !matchable(*y) || y->color() != x->color() || contains(group, y)) continue;
        // The overlap query can report a collider that merely reaches into the circle, so the
        // distance between centres is checked as well.
        if (Vec2::distance(y->transform().position(), xp) > 1.0f) continue;
        group.push_back(y);
        stack.push_back(y);
      }
    }
  };

  const Vec2 here = transform().position();
  for (engine::GameObject* o : engine().findAllWithTag("Ball")) {
    Ball* c = o->getComponent<Ball>();
    if (!c || !matchable(*c) || (!colorBoost && c->color() != color())) continue;
    const float d = Vec2::distance(c->transform().position(), here);
    // Distance zero is the bubble itself. A seed already reached by an earlier flood is skipped,
    // so it is not counted twice.
    if (d <= 0 || d > 0.9f || contains(group, c)) continue;
    group.push_back(c);
    flood(c);
  }

  main->countOfPreparedToDestroy = static_cast<int>(group.size());
  // The landed bubble counts too: a plain shot needs two more of its colour, a colour ball needs
  // one neighbour.
  const int minimum = colorBoost ? 2 : 3;
  if (main->countOfPreparedToDestroy < minimum) main->SetComboCount(0);
  main->dropingDown = false;
  FindLight();
  if (main->countOfPreparedToDestroy < minimum) {
    main->SeekAndDestroyAloneBall();
  } else {
    main->SetComboCount(main->ComboCount() + 1);
    std::vector<WeakRef<Ball>> list(group.begin(), group.end());
    // Captures the engine, since this bubble is in the list being destroyed and may be gone when
    // the callback runs.
    main->destroyBallsArray(std::move(list), 0.f, false, [&e = engine()] {
      if (LevelController* m = LevelController::of(e).current) m->SeekAndDestroyAloneBall();
    });
  }
  main->checkBall = nullptr;
}

void Ball::destroy(bool destroyAnyway, const std::vector<Powerups>& disablePower, CallBack<> callback) {
  if (destroyStarted) return;
  LevelController* main = LevelController::of(engine()).current;
  const FieldHooks& hooks = FieldHooks::of(engine());
  // An unbreakable bubble stays, but the callback still runs so that a caller waiting for it can
  // go on. destroyStarted is not set, which leaves a later forced removal possible.
  if (color() == ItemColor::Unbreakable && !destroyAnyway) {
    if (auto* marker = getComponent<WaitForDestroyComponent>()) gameObject().removeComponent(*marker);
    if (picture) picture->setEnabled(true);
    if (callback) callback();
    return;
  }
  if (type() == ItemTypes::Breakable && kind_ && kind_->appearBallAfterDestroyNum > 0 && !destroyAnyway) {
    OpenBreakableBall();
    if (callback) callback();
    return;
  }
  // Set before effects and callbacks, so that a power-up reaching this bubble again returns at the
  // top.
  destroyStarted = true;
  SetDestroyed(true);
  if (isRedPack && hooks.flyRedPackToTarget) {
    if (picture) picture->setEnabled(true);
    hooks.flyRedPackToTarget(*this);
    return;
  }
  if (LevelData::of(engine()).GetTarget() == TargetType::RescuePets && isTarget) {
    // SetDestroyed has just hidden the picture; it is shown again because the bubble is seen
    // flying to the target.
    if (picture) picture->setEnabled(true);
    FlyToTarget();
    if (callback) callback();
    return;
  }
  if (gameStatus(engine()) != GameState::WinProccess && !destroyAnyway && !GameSettings::of(engine()).isKtgame_WhiteBag &&
      hooks.redPacketsEnabled()) {
    if (picture) picture->setEnabled(true);
    if (engine().random().uniform01() < 0.05) {
      hooks.flyRedPackToTarget(*this);
      return;
    }
  }

  // The normal pop.
  if (circle) circle->setEnabled(false);
  if (box) box->setEnabled(false);
  // rfind from position 0 tests for a prefix, so the name has to begin with "ball".
  if (gameObject().name().rfind("ball", 0) == 0) gameObject().setLayer(0);
  if (main && !falling) ++main->poppedCount;  // a caught bubble counts as fallen, not popped
  of(engine()).OnPopped(color());
  if (!disableBasicExplosion) {
    spawn("Particles/BubbleExplosion", transform().position());
    hooks.limitedSound("pops");  // a group pops one bubble a step: one pop each, never a pile-up
  }
  leaveTurn();
  if (kind_ && !(falling && kind_->itemType == ItemTypes::Breakable)) spawn(kind_->popEffect, transform().position());
  // A kind worth 10 with scoreCombo 3 gives 30. A bubble without a kind counts as 10.
  const int points = (kind_ ? kind_->score : 10) * scoreCombo;
  PopupScore(points, transform().position());

  const bool hadPower = PowerUp() != Powerups::NONE;
  // A power-up on the caller's list is not fired: the bubble is removed at once, after the
  // callback.
  if (std::find(disablePower.begin(), disablePower.end(), PowerUp()) != disablePower.end()) {
    if (callback) callback();
    engine().destroy(gameObject());
    return;
  }
  WeakRef<Ball> self(this);
  // The object is kept until its power-up has finished, and removed last. The bubble is already
  // marked destroyed, so DestroyMatchColors goes on to the loose-bubble search and matches
  // nothing.
  ExecutePowerup([self, callback, hadPower] {
    if (callback) callback();
    Ball* b = self.get();
    if (!b) return;
    if (hadPower) b->DestroyMatchColors();
    b->engine().destroy(b->gameObject());
  });
}

// The points are added even when no label can be shown.
void Ball::PopupScore(int value, Vec2 position) {
  LevelController::of(engine()).score += value;
  const LevelController* main = LevelController::of(engine()).current;
  const FieldSettings* settings = FieldSettings::of(engine()).current;
  if (main && main->CanvasScore && settings && settings->showPopupScores)
    showPopupScore(*main->CanvasScore, value, position, GetScoreColor(color(), type(), PowerUp()));
}

// The guard at the top makes each bubble count once in fallenCount.
void Ball::StartFall() {
  if (falling) return;
  LevelController* main = LevelController::of(engine()).current;
  if (main) ++main->fallenCount;
  gameObject().setTag("Destroy");
  setEnabled(false);
  // The cell is cleared if it still holds this bubble; a cell already taken by another is left as
  // it is.
  if (Square* s = square.get(); s && s->Busy() == this) s->SetBusyQuietly(nullptr);
  if (LevelData::of(engine()).GetTarget() == TargetType::RescuePets && isTarget) FlyToTarget();
  transform().setParent(nullptr);
  engine::PhysicsWorld& physics = engine().physics();
  // Off the Ball layer, the falling bubble is no longer found by neighbour and match queries.
  gameObject().setLayer(physics.layer("FallingBall"));
  engine::Rigidbody2D* rb = body();
  if (!rb) rb = &gameObject().addComponent<engine::Rigidbody2D>();
  rb->setBodyType(engine::BodyType2D::Dynamic);
  rb->setGravityScale(1);
  rb->setFreezeRotation(true);
  Vec2 v = rb->velocity();
  v.x += static_cast<float>(engine().random().range(-2, 2));
  rb->setVelocity(v);
  if (circle) {
    // No longer a trigger, so the falling bubble collides as a solid body.
    circle->setTrigger(false);
    circle->setRadius(0.3f);
    circle->setEnabled(true);
  }
  falling = true;
}

void Ball::FlyToTarget() {
  if (cubFreed_) return;  // a cub is freed once, however it leaves the field
  cubFreed_ = true;
  if (type() == ItemTypes::Cub) {
    if (LevelController* main = LevelController::of(engine()).current; main && engine().hasTemplate(main->cubTemplate)) {
      if (engine::GameObject* cub = engine().instantiate(main->cubTemplate)) {
        cub->transform().setPosition(transform().position());
        main->PushCub(cub);
      }
    }
    if (picture) {
      picture->sprite = cubGui;
      picture->setEnabled(true);
    }
  }
  LevelData& level = LevelData::of(engine());
  // Counting stops once the target is complete, so extra cubs do not push the count past it.
  if (level.targetManager && !level.targetManager->CheckTargetComplete()) level.AddTargetCount(1);
  startRoutine(flyToTarget());
}

// Dips one unit in the first 0.2 seconds, reaches the icon at 0.5 and is destroyed from 0.6 on.
// Without an icon it flies to a point 10 above the start.
engine::Routine Ball::flyToTarget() {
  const Vec2 start = transform().position();
  Vec2 icon = start + Vec2{0, 10};
  if (const LevelController* main = LevelController::of(engine()).current; main && main->targetIcon)
    icon = main->targetIcon->transform().position();
  const FlightCurve x({{0.f, start.x}, {0.5f, icon.x}});
  const FlightCurve y({{0.f, start.y}, {0.2f, start.y - 1.f}, {0.5f, icon.y}});
  const double began = engine().time().time;
  for (;;) {
    const float t = static_cast<float>(engine().time().time - began);
    transform().setPosition({x(t), y(t)});
    transform().setRotation(transform().rotation() - 10.f);
    if (t >= 0.6f) break;
    co_await engine::nextFrame();
  }
  engine().destroy(gameObject());
}

void Ball::leaveTurn() {
  if (LevelController* main = LevelController::of(engine()).current)
    std::erase_if(main->destroyingBalls, [this](const WeakRef<Ball>& r) { return r == this; });
}

void Ball::OpenBreakableBall() {
  // destroy calls this method while steps remain, and this method calls destroy when none do, so
  // the two do not call each other endlessly.
  if (!kind_ || kind_->appearBallAfterDestroyNum <= 0) {
    destroy(false, {}, {});
    return;
  }
  const FieldSettings* editor = FieldSettings::of(engine()).current;
  const ItemKind* next = editor ? kind_->GetNextBallAfterDestroy(editor->items) : nullptr;
  // The next stage has no fixed colour here: the cover is taken off and ColorManager picks one.
  if (next && next->color == ItemColor::random) {
    removeDecorations();
    if (auto* cm = getComponent<ColorManager>()) cm->ChangeRandomColor();
  } else if (next) {
    setItemKind(next);
  }
  if (auto* marker = getComponent<WaitForDestroyComponent>()) gameObject().removeComponent(*marker);
  // It stays in the field: a turn that waited for it to go would never end.
  leaveTurn();
}

void Ball::CheckNearBreakable() {
  engine::PhysicsWorld& physics = engine().physics();
  const Vec2 here = transform().position();
  std::vector<Ball*> seen;
  for (engine::Collider2D* c : physics.overlapCircle(here, 1.0f, physics.mask({"Ball"}))) {
    Ball* b = c->gameObject().getComponent<Ball>();
    // A bubble can have both a circle and a box and so be reported twice; without the seen list
    // one landing could open two of its stages.
    if (!b || b == this || contains(seen, b) || b->type() != ItemTypes::Breakable) continue;
    seen.push_back(b);
    if (Vec2::distance(b->transform().position(), here) <= 1.0f) b->OpenBreakableBall();
  }
  // A colour ball is used up by its landing, even when it matched nothing. If it is already being
  // destroyed, the call returns at once.
  if (colorBoost) destroy(false, {}, {});
}
