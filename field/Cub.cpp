/*
 * Brings a freed cub down to a random spot and keeps the freed cubs layered by height. start picks
 * the spot and the clock, fixedUpdate moves the cub between the two points, and land swaps
 * parachute for shadow and has LevelController sort its cub list again. The sort hands each cub
 * its rank through SetLayer.
 */
#include "field/Cub.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "field/FieldHooks.h"
#include "field/LevelController.h"

using engine::Vec2;

void Cub::start() {
  const FieldHooks& hooks = FieldHooks::of(engine());
  hooks.sound("pops");
  // The upper bound is left out, so this plays baby_0 or baby_1.
  hooks.sound("baby_" + std::to_string(engine().random().range(0, 2)));
  randomPos = {Vec2{0.9f, -3.5f}, Vec2{3.08f, -2.7f}};
  if (shadow) shadow->setActive(false);
  if (parachute) parachute->setActive(true);
  engine::Random& random = engine().random();
  targetPos = {random.range(randomPos[0].x, randomPos[1].x), random.range(randomPos[0].y, randomPos[1].y)};
  startPos_ = transform().position();
  startTime_ = engine().time().time;
  falling_ = true;
}

void Cub::fixedUpdate() {
  if (!falling_) return;
  if (arrived_) {
    land();  // the step after the one that reached the spot
    return;
  }
  // Half of kFallSeconds, 1.05 s, gives 0.5, the middle of the way.
  const float f = static_cast<float>((engine().time().time - startTime_) / kFallSeconds);
  transform().setPosition(Vec2::lerp(startPos_, targetPos, std::min(f, 1.f)));
  arrived_ = f >= 1.f;
}

void Cub::land() {
  falling_ = false;
  landed = true;
  if (anim) anim->setTrigger("idle");
  if (shadow) shadow->setActive(true);
  if (parachute) parachute->setActive(false);
  // Set before the sort below, which compares heights.
  transform().setPosition(targetPos);
  transform().setRotation(0);
  if (LevelController* main = LevelController::of(engine()).current) main->sortCubList();
}

// Each rank takes two orders: rank 3 puts the shadow on 5 and the body on 6, both in front of rank
// 2's body on 4.
void Cub::SetLayer(int i) {
  if (shadow)
    if (auto* r = shadow->getComponent<engine::SpriteRenderer>()) r->sortingOrder = 2 * i - 1;
  if (body) body->setSortingOrder(2 * i);
}

void LevelController::PushCub(engine::GameObject* cub) {
  if (cub) CubLists.push_back(cub);
}

void LevelController::sortCubList() {
  // Dead entries go first, because the loops below dereference each one.
  std::erase_if(CubLists, [](engine::GameObject* o) { return !o || o->destroyed(); });
  if (CubLists.size() < 2) return;
  // Neighbours swap whenever the first is not higher than the second: highest first.
  for (std::size_t pass = 0; pass < CubLists.size(); ++pass)
    for (std::size_t i = 0; i + 1 < CubLists.size(); ++i)
      if (!(CubLists[i]->transform().position().y > CubLists[i + 1]->transform().position().y))
        std::swap(CubLists[i], CubLists[i + 1]);
  for (std::size_t i = 0; i < CubLists.size(); ++i)
    if (Cub* c = CubLists[i]->getComponent<Cub>()) c->SetLayer(static_cast<int>(i));
}

void CubInBubble::start() { startRoutine(stir()); }

engine::Routine CubInBubble::stir() {
  for (;;) {
    co_await engine::waitSeconds(engine().random().range(10, 20));
    if (anim) anim->setTrigger("idle");
  }
}
