#pragma once
#include "core/CallBack.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

// One flying red packet of the cash window: from where it gathered it dips a little, then
// rises to the cash label; at the end it runs its callback and goes.
class FlyingRedPack : public engine::Component, public engine::Referable {
 public:
  engine::Vec2 endPoint;
  float moveTime = 0.5f;
  float deletTime = 0.1f;
  CallBack<> _cb;

  void showRedPack(float delay, float time, engine::Vec2 from, engine::Vec2 to, CallBack<> callback);

  // The flight's height at `elapsed` of `time`: through y0 at 0, y0 - 1 at 0.2 s and y1 at the end.
  static float flightY(float y0, float y1, float time, float elapsed);

 private:
  engine::Routine fly(float delay, engine::Vec2 from);
};
