#pragma once
#include <array>

#include "core/TargetType.h"
#include "engine/Math.h"

namespace engine {
class PhysicsWorld;
}
class Ball;
class Square;

// What the aim line keeps between frames: its three points and the turn of its rebound.
struct AimState {
  // [0] the launcher, [1] the end of the first leg, [2] the end of the second leg (or, after a
  // wall with nothing on the rebound, a far point along the rebound).
  std::array<engine::Vec2, 3> waypoints{};
  float addAngle = 185;
};

// What one aim path predicts for the coming shot.
struct AimRecord {
  Ball* ballOnLine = nullptr;     // the bubble the path ends on
  bool touchTheBorder = false;    // it reaches that bubble after a wall rebound
  engine::Vec2 collidingPoint;    // where the path meets a wall
  Square* reverseMesh = nullptr;  // the free top cell when the path ends at the ceiling
};

// Traces aim path `n` from state.waypoints[0] towards `finger`: the first leg to what it meets
// first, the rebound after a side wall. Updates `state` and `record` as the aim line does.
// Returns false when nothing was hit (then nothing changes).
bool traceAim(engine::PhysicsWorld& physics, engine::Vec2 finger, int n, TargetType mode, AimState& state,
              AimRecord& record);
