#include "ui/GuidanceHole.h"

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/GuidanceTouchFilter.h"
#include "ui/SmoothDamp.h"

void GuidanceHole::SetTarget(engine::RectTransform* target, bool pause, float timer) {
  Target = target;
  isPauseGame = pause;
  _shrinkTime = timer;
  if (parts.penetrate) parts.penetrate->SetTarget(target);
  if (!target || !parts.mask) return;
  followTarget();
  _currentOffsetX = StartFactor * _targetOffsetX;
  _currentOffsetY = StartFactor * _targetOffsetY;
  _shrinkVelocityX = _shrinkVelocityY = 0;
  setHoleSize(_targetOffsetX, _targetOffsetY);
  timedShrink_ = isPauseGame;
  elapsed_ = 0;
}

// The hole sits on the target and is a quarter larger. Kept up every frame, so a control that
// is still flying in with its popup is not missed.
void GuidanceHole::followTarget() {
  const auto corners = Target->worldCorners();  // bottom-left, top-left, top-right, bottom-right
  parts.mask->transform().setPosition((corners[0] + corners[2]) * 0.5f);
  engine::Vec2 local[4];
  for (int i = 0; i < 4; ++i) local[i] = parts.canvas ? parts.canvas->inverseTransformPoint(corners[i]) : corners[i];
  _targetOffsetX = engine::Vec2::distance(local[3], local[0]) * Margin;
  _targetOffsetY = engine::Vec2::distance(local[1], local[0]) * Margin;
}

void GuidanceHole::ClearTaget() {
  Target = nullptr;
  timedShrink_ = false;
  if (parts.penetrate) parts.penetrate->SetTarget(nullptr);
}

void GuidanceHole::update() {
  if (!Target || !parts.mask) return;
  followTarget();
  if (timedShrink_) {
    // Real time: a paused game's clock stands still, the hole does not.
    elapsed_ += engine().time().unscaledDeltaTime;
    const float from = StartFactor;
    const float k = shrinkAt(from, 1.f, elapsed_, _shrinkTime);
    _currentOffsetX = _targetOffsetX * k;
    _currentOffsetY = _targetOffsetY * k;
    setHoleSize(_currentOffsetX, _currentOffsetY);
    if (elapsed_ >= _shrinkTime) timedShrink_ = false;
    return;
  }
  if (isPauseGame) return;
  const float dt = engine().time().deltaTime;
  _currentOffsetX = smoothDamp(_currentOffsetX, _targetOffsetX, _shrinkVelocityX, _shrinkTime, dt);
  _currentOffsetY = smoothDamp(_currentOffsetY, _targetOffsetY, _shrinkVelocityY, _shrinkTime, dt);
  setHoleSize(_currentOffsetX, _currentOffsetY);
}

void GuidanceHole::setHoleSize(float w, float h) {
  parts.mask->setSize({w, h});
  const engine::Vec2 at[4] = {{-w / 2, 0}, {w / 2, 0}, {0, h / 2}, {0, -h / 2}};
  for (int i = 0; i < 4; ++i) {
    engine::RectTransform* shade = parts.shades[i];
    if (!shade) continue;
    shade->transform().setLocalPosition(at[i]);
    if (i >= 2) shade->setSize({w, shade->size().y});  // the sides already reach past the screen
  }
  if (parts.rim) {
    parts.rim->transform().setLocalPosition({0, 0});
    parts.rim->setSize({w, h});
  }
}
