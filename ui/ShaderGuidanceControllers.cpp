/*
 * Cuts a round or rectangular hole around a target and shrinks it from screen size down to the
 * target. SetTarget measures the target once, in canvas units, writes the centre and starting size
 * to the material and resets the shrink; update then moves the size frame by frame until
 * ClearTaget. With the pause flag the shrink is linear on unscaled time and ends at a fixed
 * moment; without it a damped spring runs on the ordinary frame time. A target that moves
 * afterwards needs a new SetTarget call.
 */
#include "ui/ShaderGuidanceControllers.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/SmoothDamp.h"

namespace {

using engine::Vec2;

// The target's corners in the canvas's units: bottom-left, top-left, top-right, bottom-right.
std::array<Vec2, 4> canvasCorners(const engine::RectTransform& target, const engine::Transform* canvas) {
  std::array<Vec2, 4> c = target.worldCorners();
  // Without a canvas the world corners are used as they are.
  if (canvas)
    for (Vec2& p : c) p = canvas->inverseTransformPoint(p);
  return c;
}

// The canvas's corners around its centre, in the same order.
std::array<Vec2, 4> screenCorners(Vec2 half) {
  return {Vec2{-half.x, -half.y}, Vec2{-half.x, half.y}, Vec2{half.x, half.y}, Vec2{half.x, -half.y}};
}

}  // namespace

void CircleGuidanceController::SetTarget(engine::RectTransform* target, bool pause, float timer) {
  Target = target;
  isPauseGame = pause;
  _shrinkTime = timer;
  if (!target) return;
  const auto c = canvasCorners(*target, canvas);
  // Half the diagonal, so the circle passes through the corners: a 60 by 80 target gives a radius
  // of 50.
  _radius = Vec2::distance(c[0], c[2]) / 2;
  _center = {c[0].x + (c[3].x - c[0].x) / 2, c[0].y + (c[1].y - c[0].y) / 2};
  _material.SetVector("_Center", {_center.x, _center.y, 0, 0});
  // The hole first covers the whole screen.
  _currentRadius = 0;
  // The farthest canvas corner sets the radius: a target at the centre of a 360 by 640 half-size
  // gives about 734.
  for (Vec2 corner : screenCorners(canvasHalfSize)) _currentRadius = std::max(_currentRadius, Vec2::distance(corner, _center));
  _material.SetFloat("_Slider", _currentRadius);
  startRadius_ = _currentRadius;
  // Speed left from an earlier target would otherwise carry into the new spring.
  _shrinkVelocity = 0;
  elapsed_ = 0;
  timed_ = isPauseGame;
}

void CircleGuidanceController::update() {
  if (!Target) return;
  if (timed_) {
    elapsed_ += engine().time().unscaledDeltaTime;
    _currentRadius = shrinkAt(startRadius_, _radius, elapsed_, _shrinkTime);
    _material.SetFloat("_Slider", _currentRadius);
    // On the frame that clears this flag, shrinkAt has already returned the exact final radius.
    timed_ = elapsed_ < _shrinkTime;
    return;
  }
  // The timed shrink is over, so the hole rests at its final size.
  if (isPauseGame) return;
  const float next = smoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime, engine().time().deltaTime);
  // Steps this small are skipped, which ends the material writes once the spring has settled.
  if (std::abs(next - _currentRadius) > 1e-5f) {
    _currentRadius = next;
    _material.SetFloat("_Slider", _currentRadius);
  }
}

void RectGuidanceController::SetTarget(engine::RectTransform* target, bool pause, float timer) {
  Target = target;
  isPauseGame = pause;
  _shrinkTime = timer;
  if (!target) return;
  const auto c = canvasCorners(*target, canvas);
  // Half-extents, not full sides: a 200 by 80 target gives 100 and 40.
  _targetOffsetX = Vec2::distance(c[0], c[3]) / 2;
  _targetOffsetY = Vec2::distance(c[0], c[1]) / 2;
  _center = {c[0].x + (c[3].x - c[0].x) / 2, c[0].y + (c[1].y - c[0].y) / 2};
  _material.SetVector("_Center", {_center.x, _center.y, 0, 0});
  // Corners 0 and 2 give the start width, corners 1 and 3 the start height.
  const auto s = screenCorners(canvasHalfSize);
  // These are distances to corners, so each is at least the reach needed along its axis: both are
  // about 734 for a centred target, where 360 and 640 would do.
  _currentOffsetX = std::max(Vec2::distance(s[0], _center), Vec2::distance(s[2], _center));
  _currentOffsetY = std::max(Vec2::distance(s[1], _center), Vec2::distance(s[3], _center));
  _material.SetFloat("_SliderX", _currentOffsetX);
  _material.SetFloat("_SliderY", _currentOffsetY);
  startX_ = _currentOffsetX;
  startY_ = _currentOffsetY;
  _shrinkVelocityX = _shrinkVelocityY = 0;
  elapsed_ = 0;
  timed_ = isPauseGame;
}

void RectGuidanceController::update() {
  if (!Target) return;
  if (timed_) {
    elapsed_ += engine().time().unscaledDeltaTime;
    _currentOffsetX = shrinkAt(startX_, _targetOffsetX, elapsed_, _shrinkTime);
    _currentOffsetY = shrinkAt(startY_, _targetOffsetY, elapsed_, _shrinkTime);
    timed_ = elapsed_ < _shrinkTime;
  } else if (!isPauseGame) {
    const float dt = engine().time().deltaTime;
    _currentOffsetX = smoothDamp(_currentOffsetX, _targetOffsetX, _shrinkVelocityX, _shrinkTime, dt);
    _currentOffsetY = smoothDamp(_currentOffsetY, _targetOffsetY, _shrinkVelocityY, _shrinkTime, dt);
  } else {
    return;
  }
  _material.SetFloat("_SliderX", _currentOffsetX);
  _material.SetFloat("_SliderY", _currentOffsetY);
}
