/*
 * Moves the bubble along a path computed from the time since start(), then finishes on the frame
 * after the arrival time is reached.
 */
#include "flow/RedPackFlight.h"

#include <algorithm>

#include "engine/Engine.h"
#include "flow/FlyingRedPack.h"

engine::Vec2 RedPackFlight::at(engine::Vec2 from, engine::Vec2 to, float elapsed) {
  // The clamp holds x at the target from 0.5 s until arrival at 0.6 s. At 0.25 s both u and ease
  // are 0.5.
  const float u = std::clamp(elapsed / kFlightSeconds, 0.f, 1.f);
  const float ease = u * u * (3 - 2 * u);  // flat at both keys
  return {from.x + (to.x - from.x) * ease, FlyingRedPack::flightY(from.y, to.y, kFlightSeconds, elapsed)};
}

void RedPackFlight::start() {
  started_ = engine().time().time;
  transform().setPosition(from);
}

void RedPackFlight::lateUpdate() {
  if (reached_) {
    if (CallBack<> cb = std::move(arrived)) cb();
    engine().destroy(gameObject());
    setEnabled(false);
    return;
  }
  const float t = static_cast<float>(engine().time().time - started_);
  transform().setPosition(at(from, to, t));
  transform().setLocalRotation(transform().localRotation() + kTurnPerFrame);
  if (t >= kArriveSeconds) reached_ = true;
}
