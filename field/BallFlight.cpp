/*
 * Carries a bubble from the pointer's release to its cell. TryLaunch checks that a shot is
 * allowed, StartBall sets it moving, and fixedUpdate holds its speed and turns it at the walls. A
 * contact, or leaving through the top, leads to StopBall, which starts the snap routine; that
 * routine claims a free Square, starts the ripples and hands over to afterLanding. setTarget marks
 * a bubble in flight and findMesh one still looking for a cell. Side bubbles and those fired after
 * a win share this path but must not end the player's turn.
 */
#include <algorithm>
#include <cmath>

#include "core/GameStatus.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "field/Ball.h"
#include "field/Bouncer.h"
#include "field/FieldHooks.h"
#include "field/GridBuilder.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "field/Square.h"

// A bubble's launch, flight, contacts and snapping into a free cell.

using engine::Vec2;
using engine::WeakRef;

namespace {
// The test is case-sensitive and matches anywhere in the name, so "ball_red" passes and "Ball"
// does not.
bool isBubbleName(const engine::GameObject& o) { return o.name().find("ball") != std::string::npos; }
}  // namespace

void Ball::update() {
  LevelController* main = LevelController::of(engine()).current;
  if (!main) return;
  engine::Input& input = engine().input();
  // The release is seen by any bubble whose update runs; TryLaunch turns away those that are not
  // ready in the launcher.
  if (input.releasedThisFrame() && !input.overUi() && !main->pressOnUi) TryLaunch(engine().camera().screenToWorld(input.position()));

  const float y = transform().position().y;
  if (y < -7.f) {
    // Read before the bubble is destroyed, since the turn is ended on the strength of it just
    // below.
    const bool inFlight = setTarget;
    engine().destroy(gameObject());
    if (inFlight && !pushedAfterWin_ && num == 0) main->EndShotWithoutLanding();
  } else if (y > 10.f && setTarget) {
    // Only a bubble still in flight is caught above the screen. One that stopped there (a tall
    // field reaches past the top) is settling into its cell: removing it would leave its turn
    // open for ever.
    engine::Transform* container = main->Balls;
    // Above the first child of the Balls container there may still be a cell to settle in, so the
    // bubble snaps. Otherwise it is popped and the turn is closed without a landing.
    if (container && container->childCount() > 0 && y > container->child(0)->position().y) {
      StopBall(true, nullptr);
    } else if (!destroyStarted) {
      const bool mainShot = !pushedAfterWin_ && num == 0;
      destroy(false, {}, {});
      if (mainShot) main->EndShotWithoutLanding();
    }
  }
}

bool Ball::TryLaunch(Vec2 p) {
  LevelController* main = LevelController::of(engine()).current;
  const GameState state = gameStatus(engine());
  // newBall2 is set by StartBall, so a second shot is refused until it has been cleared again.
  // launched and setTarget refuse the same bubble twice.
  if (!main || launched || setTarget || main->newBall2 || !newBall || main->gameOver ||
      (state != GameState::Playing && state != GameState::WaitForTarget2))
    return false;
  // The point must lie strictly between lowerLineAngle and 6.0 in height; a release outside that
  // band costs no move.
  if (p.y <= main->lowerLineAngle || p.y >= 6.0f || LevelController::of(engine()).StopControl) return false;
  worldPos = p;
  transform().setParent(&main->transform());
  StartBall(p, main->BallOnLine[0].get(), main->touchTheBorder[0], true);
  of(engine()).OnShot();
  return true;
}

// Shared by the player's shot and the side bubbles of a triple shot. loseMove is false for the
// side bubbles, so a triple shot takes one move and not three.
void Ball::StartBall(Vec2 aimPoint, Ball* aimedAt, bool wallBounce, bool loseMove) {
  LevelController* main = LevelController::of(engine()).current;
  // Blocks further shots, but leaves the win state alone so that bubbles fired during it do not
  // undo it.
  if (gameStatus(engine()) != GameState::WinProccess) setGameStatus(engine(), GameState::BlockedGame);
  if (loseMove) {
    LevelData& level = LevelData::of(engine());
    level.SetLimitAmount(level.LimitAmount() - 1);
  }
  if (main) {
    if (Square* catapult = main->catapultSquare(); catapult && catapult->aim_boost_effect)
      catapult->aim_boost_effect->setActive(false);
    main->destroyingBalls.clear();
  }
  targetBall = aimedAt;
  touchTheBorder = wallBounce;
  NotSorting = false;
  of(engine()).OnThrew();

  GridBuilder* grid = GridBuilder::of(engine()).current;
  // The side bubbles carry TRIPLE as well; the test against lauchingBall keeps them from splitting
  // again in their own StartBall.
  if (main && PowerUp() == Powerups::TRIPLE && main->lauchingBall == this && grid) {
    for (int k = 1; k <= 2; ++k) {
      Ball* side = grid->createBall(transform().position(), ItemColor::random, true, 1);
      if (!side) continue;
      side->num = k;
      side->transform().setParent(&main->transform());
      side->SetPowerUp(Powerups::TRIPLE);
      // Off until the side bubble's own StartBall switches it back on.
      if (side->circle) side->circle->setEnabled(false);
      side->StartBall(main->collidingPoints[k], main->BallOnLine[k].get(), main->touchTheBorder[k], false);
    }
  }

  // With a straight path to a predicted bubble, the aim moves to that bubble's centre. If the path
  // bounces off a wall the aim stays at the given point, and fixedUpdate homes in after the
  // bounce.
  if (Ball* t = targetBall.get(); t && !touchTheBorder) aimPoint = t->transform().position();
  launched = true;
  FieldHooks::of(engine()).sound("swish_0");
  const Vec2 pos = transform().position();
  speed = (aimPoint - pos).normalized();
  if (circle) circle->setEnabled(true);
  target = aimPoint;
  setTarget = true;
  startTime = engine().time().time;
  dropTarget = pos;
  if (main) {
    // Side bubbles started above have written themselves here first. The main bubble comes last,
    // so both fields end up pointing to it.
    main->newBall = this;
    main->newBall2 = this;
  }
  if (engine::Rigidbody2D* rb = body()) {
    rb->setVelocity({0, 0});
    transform().setRotation(0);
    startPos = pos;
    // The force grows with the distance to the aim point, but fixedUpdate brings the speed into
    // the range 15 to 20, so a far release does not make a faster shot.
    rb->addForce((aimPoint - pos) * 10.f);
  }
  startRoutine(lookAhead());
}

void Ball::fixedUpdate() {
  if (gameStatus(engine()) == GameState::GameOver) return;
  engine::PhysicsWorld& physics = engine().physics();
  // Set by snap once a cell is found. The move from layer NewBall to Ball lets the queries on the
  // Ball mask find the bubble, and disabling the component is what marks it as landed for
  // onTriggerEnter2D.
  if (stopedBall) {
    transform().setPosition(meshPos);
    stopedBall = false;
    if (gameObject().layer() == physics.layer("NewBall")) {
      gameObject().setLayer(physics.layer("Ball"));
      if (LevelController* main = LevelController::of(engine()).current) main->checkBall = this;
      setEnabled(false);
    }
  }
  if (!setTarget) return;
  engine::Rigidbody2D* rb = body();
  if (!rb) return;
  Vec2 v = rb->velocity();
  // A speed of 30 is cut to 20 and one of 10 is raised to 15, with the direction kept. Zero is
  // left alone, as it has no direction and would divide by zero.
  const float s = v.length();
  if (s > 20.f)
    v = v * (20.f / s);
  else if (s < 15.f && s > 0)
    v = v * (15.f / s);
  // A rise of 1.0 becomes 1.7. Level or downward flight is not changed.
  if (v.y > 0 && v.y < 1.5f) v.y = 1.7f;  // nearly flat flight is steepened
  rb->setVelocity(v);

  const Vec2 pos = transform().position();
  if (pos.y <= bottomBorder && target.y < 0) {
    spawn("Particles/BubbleExplosion", pos);
    // Passing false stops the flight without starting snap, so the bubble does not claim a cell
    // before it is popped.
    StopBall(false, nullptr);
    // The shot went out at the bottom: it pops, and the turn ends without it.
    const bool mainShot = num == 0 && !pushedAfterWin_;
    destroy(false, {}, {});
    if (LevelController* main = LevelController::of(engine()).current; main && mainShot) main->EndShotWithoutLanding();
    return;
  }
  // The sign of target.x tells which wall comes next. Flipping it keeps a bubble still beyond the
  // border on the next step from being turned back again: at the left wall, -2 becomes 2 and the
  // test no longer holds.
  if ((pos.x <= leftBorder && target.x < 0) || (pos.x >= rightBorder && target.x > 0)) {
    target.x = -target.x;
    v.x = -v.x;
    rb->setVelocity(v);
    if (Ball* t = targetBall.get(); t && touchTheBorder) {
      target = t->transform().position();
      // After a bounce on a predicted path the bubble heads straight for its target. The speed of
      // 10 is raised to 15 by the next step's limit.
      rb->setVelocity((target - pos).normalized() * 10.f);
    }
  }
}

void Ball::onTriggerEnter2D(engine::Collider2D& other) {
  LevelController* main = LevelController::of(engine()).current;
  if (!main) return;
  engine::GameObject& o = other.gameObject();
  if (isBubbleName(o) && setTarget && !main->reverseMesh[0]) {
    Ball* otherBall = o.getComponent<Ball>();
    if (!otherBall || otherBall == this || otherBall->enabled()) return;  // launcher bubbles are passed by
    // A shot in the air always has the game blocked; that is the state a black hole acts in.
    const GameState state = gameStatus(engine());
    if (o.compareTag("black_hole") && (state == GameState::Playing || state == GameState::BlockedGame)) {
      FieldHooks::of(engine()).sound("black_hole");
      const bool mainShot = num == 0;
      StopBall(false, nullptr);
      destroy(false, {}, {});
      if (mainShot) main->EndShotWithoutLanding();
      return;
    }
    // When a bubble was predicted, the others are flown past and that one alone stops the shot.
    // Without a prediction the first landed bubble does.
    if (Ball* t = targetBall.get(); t && otherBall != t) return;
    StopBall(true, otherBall);
    return;
  }
  const TargetType mode = LevelData::of(engine()).GetTarget();
  // In the other target modes touching the top border does not stop the bubble. findMesh keeps one
  // that is already settling from being stopped twice.
  if (o.name() == "TopBorder" && setTarget && !findMesh && (mode == TargetType::Top || mode == TargetType::RescuePets))
    StopBall(true, nullptr);
}

// Every 0.2 seconds, switches on the cells around the first bubble ahead, so that they are ready
// when the shot arrives. Three parallel rays, 0.3 to either side of the centre, cover the bubble's
// width. StopBall ends the routine by zeroing target.
engine::Routine Ball::lookAhead() {
  engine::PhysicsWorld& physics = engine().physics();
  const uint32_t mask = physics.mask({"Ball"});
  while (target != Vec2{}) {
    Vec2 dir = speed;
    // Until the launch force has given the body a velocity, the direction stored by StartBall is
    // used.
    if (engine::Rigidbody2D* rb = body(); rb && rb->velocity() != Vec2{}) dir = rb->velocity();
    const Vec2 c = transform().position();
    std::vector<engine::RaycastHit2D> hits;
    for (float dx : {0.f, -0.3f, 0.3f}) {
      auto some = physics.raycastAll(c + Vec2{dx, 0}, dir, 10000.f, mask);
      hits.insert(hits.end(), some.begin(), some.end());
    }
    std::stable_sort(hits.begin(), hits.end(), [&](const auto& a, const auto& b) {
      return Vec2::distance(a.point, c) < Vec2::distance(b.point, c);
    });
    for (auto& h : hits)
      if (Ball* b = h.collider->gameObject().getComponent<Ball>(); b && b != this) {
        if (Square* s = b->square.get()) s->EnableMeshesAround();
        break;
      }
    co_await engine::waitSeconds(0.2);
  }
}

void Ball::StopBall(bool pulltoMesh, Ball* otherBall) {
  LevelController* main = LevelController::of(engine()).current;
  launched = true;
  if (main) {
    main->latestLaunchedBall = this;
    LevelController::of(engine()).lastBall = transform().position();
    Square* around = nullptr;
    // The predicted neighbour is preferred over the touched one. With neither, as at an
    // unpredicted top border hit, no grid colliders are switched on here.
    if (Ball* predicted = main->BallOnLine[static_cast<std::size_t>(num)].get())
      around = predicted->square.get();
    else if (otherBall)
      around = otherBall->square.get();
    if (GridBuilder* grid = GridBuilder::of(engine()).current; around && grid) grid->EnableGridCollidersAroundSquare(around);
  }
  target = {};
  setTarget = false;
  if (engine::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
  // Must be true before snap starts, because its search loop runs while this is set.
  findMesh = true;
  if (box) {
    // The box is what later shots touch: a landed bubble keeps it, centred, for as long as it
    // stays in the field (its cell widens it at the walls).
    box->setOffset({0, 0});
    box->setSize({0.6f, 0.6f});
    box->setEnabled(true);
  }
  if (pulltoMesh) startRoutine(snap());
  if (main) main->reverseMesh[static_cast<std::size_t>(num)] = nullptr;
}

engine::Routine Ball::snap() {
  LevelController* main = LevelController::of(engine()).current;
  engine::PhysicsWorld& physics = engine().physics();
  if (main && main->Balls) transform().setParent(main->Balls);
  // Without a body, physics no longer moves the bubble while it looks for its cell.
  if (engine::Rigidbody2D* rb = body()) gameObject().removeComponent(*rb);
  co_await engine::nextFixedStep();
  dropTarget = transform().position();
  float radius = 0.2f;
  const uint32_t meshMask = physics.mask({"Mesh"});
  Square* chosen = nullptr;

  // Takes a cell if it is free and not lower than the one chosen so far, so the highest free cell
  // wins. Clearing findMesh ends the search, and stopedBall tells fixedUpdate to move the bubble
  // to meshPos.
  auto offer = [&](Square* cell) {
    if (!cell) return;
    if (cell->Busy()) return;
    findMesh = false;
    stopedBall = true;
    if (!chosen || cell->transform().position().y >= chosen->transform().position().y) {
      chosen = cell;
      meshPos = cell->transform().position();
    }
  };

  while (findMesh) {
    for (engine::Collider2D* c : physics.overlapCircle(transform().position(), 0.1f, meshMask)) {
      Square* cell = c->gameObject().getComponent<Square>();
      if (!cell) {
        // Something on the cell layer that is not a cell: the bubble cannot settle there.
        engine().destroy(gameObject());
        if (main && num == 0) main->EndShotWithoutLanding();
        co_return;
      }
      offer(cell);
    }
    if (GridBuilder* grid = GridBuilder::of(engine()).current; findMesh && grid) {
      // Every cell within the search radius, whether its collider is on or not, nearest first;
      // the radius keeps growing, so a free cell is always found.
      const Vec2 here = transform().position();
      std::vector<std::pair<float, Square*>> near;
      for (Square* s : grid->squares) {
        float d = Vec2::distance(s->transform().position(), here);
        if (d <= radius) near.push_back({d, s});
      }
      std::stable_sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
      for (auto& [d, s] : near) offer(s);
    }
    if (chosen) {
      chosen->SetBusy(this);
      if (main && num == 0) {
        main->lastLandingRow = chosen->row;
        main->lastLandingCol = chosen->col;
      }
      if (auto* b = gameObject().getComponent<Bouncer>()) b->offset = chosen->offset;
    }
    // The radius goes 0.2, 0.4, 0.6 and so on, one widening per fixed step.
    if (findMesh) radius += 0.2f;
    co_await engine::nextFixedStep();
  }

  // Comes before startRipples and afterLanding, because both read nearBalls.
  if (main) main->connectNearBallsGlobal();
  if (chosen) startRipples();
  afterLanding();
  if (main && GridBuilder::of(engine()).current)
    main->invoke("OffGridColliders", 0.5f, [&e = engine()] {
      if (GridBuilder* grid = GridBuilder::of(e).current) grid->OffGridColliders();
    });
}

// Fires a leftover bubble upwards with its colliders off, so it touches nothing, and pops it after
// 0.6 seconds. pushedAfterWin_ keeps its end from being taken for the end of a shot.
void Ball::PushBallAFterWin() {
  FieldHooks::of(engine()).sound("bubble_cannon");
  pushedAfterWin_ = true;
  if (box) {
    box->setOffset({0, 0});
    box->setSize({0.5f, 0.5f});
    box->setEnabled(false);
  }
  if (circle) circle->setEnabled(false);
  engine::Rigidbody2D* rb = body();
  if (!rb) {
    rb = &gameObject().addComponent<engine::Rigidbody2D>();
    rb->setGravityScale(0);
  }
  setTarget = true;
  startTime = engine().time().time;
  target = {static_cast<float>(engine().random().range(-3, 3)), 2.f};
  dropTarget = transform().position();
  rb->addForce(target - dropTarget);
  // Takes it out of the Ball tag, which the match check searches by.
  gameObject().setTag("Destroy");
  // The bubble can leave the field before the delay is over, so the callback holds a weak
  // reference.
  WeakRef<Ball> self(this);
  if (LevelController* main = LevelController::of(engine()).current)
    main->invoke("PushBallAFterWin", 0.6f, [self] {
      if (Ball* b = self.get()) b->destroy(false, {}, {});
    });
}

// Spreads outwards from the landed bubble, neighbour by neighbour. animTable serves both as the
// list of bubbles already visited and as the limit, which stops the wave at 50.
void Ball::startRipples() {
  LevelController* main = LevelController::of(engine()).current;
  if (!main) return;
  main->animTable.clear();
  engine::PhysicsWorld& physics = engine().physics();
  const uint32_t mask = physics.mask({"Ball"});
  const Vec2 landing = transform().position();
  std::vector<Ball*> wave{this};
  main->animTable.push_back(this);
  // The landed bubble moves away from its first neighbour; the rest away from the landing point.
  if (Ball* first = nearBalls.empty() ? nullptr : nearBalls.front().get()) startRipple(first->transform().position(), 0.f);
  for (std::size_t i = 0; i < wave.size() && main->animTable.size() < 50; ++i) {
    for (engine::Collider2D* c : physics.overlapCircle(wave[i]->transform().position(), 0.5f, mask)) {
      Ball* b = c->gameObject().getComponent<Ball>();
      if (!b || b->falling) continue;
      if (std::any_of(main->animTable.begin(), main->animTable.end(), [&](auto& r) { return r == b; })) continue;
      if (main->animTable.size() >= 50) break;
      main->animTable.push_back(b);
      wave.push_back(b);
      b->startRipple(landing, 0.15f);
    }
  }
}

void Ball::startRipple(Vec2 landingPoint, float force) {
  if (animStarted) {
    // A ripple still running is cut short: the bubble goes home before it ripples again.
    stopRoutine(rippleId_);
    // Without going home first, the half-finished shift would become the new home and the bubble
    // would drift out of its cell.
    transform().setLocalPosition(rippleHome_);
    animStarted = false;
  }
  if (gameObject().compareTag("centerball")) return;
  rippleHome_ = transform().localPosition();
  animStarted = true;
  rippleId_ = startRoutine(ripple(landingPoint, force));
}

engine::Routine Ball::ripple(Vec2 landingPoint, float force) {
  co_await engine::nextFixedStep();
  const Vec2 here = transform().position();
  const float distance = Vec2::distance(here, landingPoint);
  // On the landing point itself there is no direction to move in, and 1 / distance would blow up.
  if (distance <= 1e-4f) {
    animStarted = false;
    co_return;
  }
  // The nearer the bubble, the stronger and quicker the ripple. At distance 0.5 with force 0.15
  // the result is 2.15: a shift of 0.215, with each leg taking about 0.09 seconds.
  force += 1.f / distance;
  float fieldAngle = transform().parent() ? transform().parent()->rotation() : 0.f;
  // The shift is applied to the local position, so the world direction is turned back by the
  // parent's rotation.
  const Vec2 direction = engine::rotate(here - landingPoint, -fieldAngle).normalized();
  const Vec2 start = rippleHome_;
  const Vec2 end = start + direction * (force / 10.f);
  for (int leg = 0; leg < 2; ++leg) {
    const Vec2 from = leg == 0 ? start : end;
    const Vec2 to = leg == 0 ? end : start;
    const double began = engine().time().time;
    for (;;) {
      // A falling bubble belongs to physics; writing its position here would pull it back towards
      // the cell.
      if (falling) {
        animStarted = false;
        co_return;
      }
      float t = static_cast<float>((engine().time().time - began) * force * 5.f);
      // Capping at 1 makes the last step land exactly on the end of the leg, so the bubble
      // finishes at home.
      transform().setLocalPosition(Vec2::lerp(from, to, std::min(t, 1.f)));
      if (t >= 1.f) break;
      co_await engine::nextFrame();
    }
  }
  animStarted = false;
}
