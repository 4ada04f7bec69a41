#include "flow/FlyingRedPack.h"

#include <algorithm>

#include "engine/Engine.h"

namespace {

constexpr float kDipAt = 0.2f;
constexpr float kDip = 1.f;

// A cubic piece between two keys with the given slopes.
float hermite(float t0, float v0, float s0, float t1, float v1, float s1, float t) {
  const float h = t1 - t0;
  if (h <= 0) return v1;
  const float u = (t - t0) / h, u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * v0 + (u3 - 2 * u2 + u) * h * s0 + (-2 * u3 + 3 * u2) * v1 + (u3 - u2) * h * s1;
}

}  // namespace

// Keys (0, y0), (0.2, y0 - 1), (time, y1) with smooth slopes: flat at the ends, and through the
// dip along the line from the first key to the last.
float FlyingRedPack::flightY(float y0, float y1, float time, float elapsed) {
  const float t = std::clamp(elapsed, 0.f, time);
  if (time <= kDipAt) return time > 0 ? y0 + (y1 - y0) * t / time : y1;
  const float yd = y0 - kDip;
  const float sd = (y1 - y0) / time;
  return t < kDipAt ? hermite(0, y0, 0, kDipAt, yd, sd, t) : hermite(kDipAt, yd, sd, time, y1, 0, t);
}

void FlyingRedPack::showRedPack(float delay, float time, engine::Vec2 from, engine::Vec2 to, CallBack<> callback) {
  moveTime = time;
  endPoint = to;
  _cb = std::move(callback);
  transform().setPosition(from);
  startRoutine(fly(delay, from));
}

engine::Routine FlyingRedPack::fly(float delay, engine::Vec2 from) {
  if (delay > 0) co_await engine::waitSeconds(delay);
  const double start = engine().time().time;
  for (;;) {
    const float elapsed = static_cast<float>(engine().time().time - start);
    const float t = moveTime > 0 ? std::min(1.f, elapsed / moveTime) : 1.f;
    transform().setPosition({from.x + (endPoint.x - from.x) * t, flightY(from.y, endPoint.y, moveTime, elapsed)});
    if (elapsed >= moveTime + deletTime) break;
    co_await engine::nextFrame();
  }
  if (CallBack<> cb = std::move(_cb)) cb();
  engine().destroy(gameObject());
}
