/*
 * Turns the point aimed at into a traced path and lays dots along its two legs. update settles
 * whether an aim is on, Draw runs traceAim and stores the result in LevelController, and
 * GeneratePositionsPoints places the dots. The waypoints are shared per engine: 0 is the line's
 * origin, 1 ends the first leg and 2 the second. Each trace is written back to them, so a line's
 * dots are laid before the next line is traced.
 */
#include "field/DrawLine.h"

#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "field/Ball.h"
#include "field/BoostVariables.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "field/Square.h"

using engine::Vec2;

DrawLine::Shared& DrawLine::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

bool DrawLine::playing() const { return !LevelController::of(engine()).StopControl && gameStatus(engine()) == GameState::Playing; }

// Must stay within the 25 dots of a pointers2 row, which layOut indexes by this count.
int DrawLine::GetAimPoints() const { return BoostVariables::of(engine()).AimBoost ? 25 : 3; }

void DrawLine::start() {
  auto& waypoints = of(engine()).waypoints;
  const Vec2 origin = paotai_AP ? paotai_AP->transform().position() : transform().position();
  waypoints[0] = origin;
  waypoints[1] = origin + Vec2{0, 5};
  waypoints[2] = waypoints[1];
  // The dots must exist before they are placed, and placing shows them, so hiding comes last.
  for (int n = 0; n < 3; ++n) {
    GeneratePoints(n);
    GeneratePositionsPoints(n);
    HidePoints(n);
  }
  if (paotai_AP) paotai_AP->transform().setRotation(0);
}

void DrawLine::GeneratePoints(int n) {
  auto make = [&]() -> LinePoint* {
    engine::GameObject* o = engine().hasTemplate(pointer) ? engine().instantiate(pointer, &transform())
                                                          : &scene().createObject("AimDot", &transform());
    o->transform().setPosition(transform().position());
    LinePoint* p = o->getComponent<LinePoint>();
    if (!p) p = &o->addComponent<LinePoint>();
    if (p->light) p->light->setActive(false);
    p->drawLine = this;
    p->startPoint = p->nextPoint = of(engine()).waypoints[0];
    return p;
  };
  for (auto& p : pointers[static_cast<std::size_t>(n)]) p = make();
  // The full row is made now because AimBoost can raise the count from 3 to 25 later, and the
  // layout only reuses dots.
  for (auto& p : pointers2[static_cast<std::size_t>(n)]) p = make();
}

void DrawLine::HidePoints(int n) {
  for (LinePoint* p : pointers[static_cast<std::size_t>(n)])
    if (p) p->hide();
  for (LinePoint* p : pointers2[static_cast<std::size_t>(n)])
    if (p) p->hide();
  pointsHidden = true;
}

void DrawLine::HideAllPoints() {
  for (int n = 0; n < 3; ++n) HidePoints(n);
}

engine::Animator* DrawLine::anchorAnimator() const {
  return paotai_AP ? paotai_AP->getComponent<engine::Animator>() : nullptr;
}

void DrawLine::onEnable() {
  threwSubscription_ = Ball::of(engine()).OnThrew.subscribe([this] {
    if (engine::Animator* a = anchorAnimator()) a->play("AnchorPoint_Shoot");
  });
}

void DrawLine::onDisable() {
  Ball::of(engine()).OnThrew.unsubscribe(threwSubscription_);
  threwSubscription_ = 0;
}

void DrawLine::beginAim() {
  if (engine::Animator* a = anchorAnimator(); a && playing()) a->setBool("IsAim", true);
}

// A shot fired by this release plays the shoot animation when its bubble is thrown.
void DrawLine::endAim() {
  draw = false;
  if (paotai_AP) paotai_AP->transform().setRotation(0);
  engine::Animator* a = anchorAnimator();
  if (!a) return;
  a->setBool("IsAim", false);
  if (!LevelController::of(engine()).StopControl && gameStatus(engine()) == GameState::Playing) a->play("AnchorPoint_Idle");
}

void DrawLine::update() {
  LevelController* main = LevelController::of(engine()).current;
  if (!main) return;
  engine::Input& input = engine().input();
  if (BoostVariables::of(engine()).AimBoost) boostEnabled = true;
  // A press on a window, or one the UI still holds after a window went, aims nothing.
  if (input.pressedThisFrame() && !input.overUi()) {
    draw = true;
    // The finger takes over from the keys. With keyAiming_ left true, the check for an ended key
    // aim further down would call endAim in this same frame and clear draw again.
    keyAim.reset();
    keyAiming_ = false;
    beginAim();
  }
  if (input.releasedThisFrame()) endAim();
  const bool keys = !draw && keyAim.has_value();
  // Comparing with the last frame's keyAiming_ makes beginAim and endAim run once per key aim, not
  // on each frame.
  if (keys && !keyAiming_) beginAim();
  if (!keys && keyAiming_) endAim();
  keyAiming_ = keys;
  if (draw || keys) {
    if (playing()) {
      const Vec2 f = keys ? *keyAim : engine().camera().screenToWorld(input.position());
      Draw(0, f);
      Ball* launching = main->lauchingBall.get();
      if (launching && launching->PowerUp() == Powerups::TRIPLE) {
        Draw(1, f);
        Draw(2, f);
      }
    }
  } else {
    HideAllPoints();
  }
}

void DrawLine::Draw(int n, Vec2 f) {
  LevelController* main = LevelController::of(engine()).current;
  if (!main) return;
  auto& waypoints = of(engine()).waypoints;
  // Tested before the sideways shift, so the lines of a triple shot are refused together. No trace
  // runs then, and the stored records stay as they were.
  if (f.y < main->lowerLineAngle || Vec2::distance(f, waypoints[0]) < 0.5f) {
    HideAllPoints();
    return;
  }
  if (n == 1) f.x += 1.5f;
  if (n == 2) f.x -= 1.5f;
  if (LevelController::of(engine()).StopControl) return;
  if (n == 0) {
    // An unmoved finger keeps the dots where they have crawled to; laying them anew each frame
    // would put them back at their starts. The trace below still runs, so the stored prediction
    // follows the field.
    startAnim = f == lastMousePos;
    lastMousePos = f;
  }
  AimState state{waypoints, addAngle};
  const std::size_t k = static_cast<std::size_t>(n);
  // The trace works on copies that start from the last stored values, and the results are copied
  // back below.
  AimRecord rec{main->BallOnLine[k].get(), main->touchTheBorder[k], main->collidingPoints[k], main->reverseMesh[k].get()};
  traceAim(engine().physics(), f, n, LevelData::of(engine()).GetTarget(), state, rec);
  waypoints = state.waypoints;
  addAngle = state.addAngle;
  main->BallOnLine[k] = rec.ballOnLine;
  main->touchTheBorder[k] = rec.touchTheBorder;
  main->collidingPoints[k] = rec.collidingPoint;
  main->reverseMesh[k] = rec.reverseMesh;
  if (paotai_AP) paotai_AP->transform().setRotation(-4.f * engine::kPi * (f.x - waypoints[0].x));
  if (!startAnim) GeneratePositionsPoints(n);
}

void DrawLine::GeneratePositionsPoints(int n) {
  LevelController* main = LevelController::of(engine()).current;
  if (main) {
    if (Square* catapult = main->catapultSquare(); catapult && catapult->Busy()) col = engine::Color::white();
  }
  // Hidden first, because layOut skips the dots beyond the path's end without touching them.
  HidePoints(n);
  const bool glow = BoostVariables::of(engine()).AimBoost;
  const auto& waypoints = of(engine()).waypoints;
  const std::size_t k = static_cast<std::size_t>(n);
  // Puts dot i at i steps from the start. Past the end, a dot is either skipped or placed on the
  // end point. On a first leg 5 long with steps of 0.667, dot 7 stands at 4.67 and dots 8 to 14
  // share the end; on a second leg 1.2 long with steps of 0.5, the dots stand at 0, 0.5 and 1.
  auto layOut = [&](auto& row, int count, Vec2 from, Vec2 to, float step, bool skipBeyond) {
    const Vec2 dir = (to - from).normalized();
    const float length = Vec2::distance(from, to);
    LinePoint* previous = nullptr;
    for (int i = 0; i < count; ++i) {
      const float t = step * static_cast<float>(i);
      if (skipBeyond && t >= length) continue;
      const Vec2 pos = t >= length ? to : from + dir * t;
      LinePoint* p = row[static_cast<std::size_t>(i)];
      if (!p) continue;
      p->transform().setPosition(pos);
      p->show(glow, col);
      p->startPoint = p->nextPoint = pos;
      if (previous) previous->nextPoint = pos;
      previous = p;
      pointsHidden = false;
    }
  };
  layOut(pointers[k], 15, waypoints[0], waypoints[1], 1.f / 1.5f, false);
  layOut(pointers2[k], GetAimPoints(), waypoints[1], waypoints[2], 0.5f, true);
}

void LinePoint::show(bool glow, engine::Color color) {
  if (auto* r = getComponent<engine::SpriteRenderer>()) {
    r->setEnabled(true);
    r->color = color;
  }
  if (light) light->setActive(glow);
}

void LinePoint::hide() {
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
  if (light) light->setActive(false);
}

void LinePoint::update() {
  // Aiming by keys leaves draw false, so the dots stand still then.
  if (!drawLine || !drawLine->draw) return;
  // True for a leg's last dot and for those sharing its end point: they have nowhere to crawl.
  if (startPoint == nextPoint) {
    if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
  }
  const Vec2 here = transform().position();
  const Vec2 to = nextPoint - here;
  const float stepLength = speed * engine().time().deltaTime;
  // Jumping back within one step of the goal keeps the dot from overshooting, and a zero distance
  // is never normalized.
  if (to.length() <= stepLength) {
    transform().setPosition(startPoint);
  } else {
    transform().setPosition(here + to.normalized() * stepLength);
  }
}
