#include "field/AimTrace.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider2D.h"
#include "engine/Physics.h"
#include "field/Ball.h"
#include "field/Square.h"

using engine::Vec2;

namespace {

// The angle between two vectors, 0 to 180 degrees.
float angleBetween(Vec2 a, Vec2 b) {
  const float la = a.length(), lb = b.length();
  if (la <= 0 || lb <= 0) return 0;
  const float c = std::clamp(Vec2::dot(a, b) / (la * lb), -1.f, 1.f);
  return std::acos(c) * engine::kRad2Deg;
}

}  // namespace

bool traceAim(engine::PhysicsWorld& physics, Vec2 finger, int n, TargetType mode, AimState& state, AimRecord& rec) {
  const Vec2 s = state.waypoints[0];
  const Vec2 d = (finger - s).normalized();
  const int meshLayer = physics.layer("Mesh");
  const int borderLayer = physics.layer("Border");
  const int ballLayer = physics.layer("Ball");
  uint32_t mask = engine::PhysicsWorld::kAllLayers;
  if (meshLayer >= 0) mask &= ~(1u << meshLayer);
  // The walk below ends at the first wall (other than the two open ones) or bubble.
  const auto hits = physics.linecastUntil(s, s + d * 100.f, mask, [&](const engine::RaycastHit2D& hit) {
    const engine::GameObject& o = hit.collider->gameObject();
    if (o.layer() == ballLayer) return true;
    return o.layer() == borderLayer && o.name() != "GameOverBorder" && o.name() != "borderForRoundedLevels";
  });
  bool any = false;
  for (const auto& hit : hits) {
    any = true;
    const Vec2 p = hit.point;
    engine::GameObject& o = hit.collider->gameObject();
    const std::string& name = o.name();
    if (o.layer() == borderLayer && name != "GameOverBorder" && name != "borderForRoundedLevels") {
      if (name == "TopBorder" && mode != TargetType::Round) {
        rec.reverseMesh = nullptr;
        auto freeCell = [](const engine::RaycastHit2D& h) -> Square* {
          Square* cell = h.collider->gameObject().getComponent<Square>();
          return cell && !cell->Busy() ? cell : nullptr;
        };
        const auto cellHits = physics.linecastUntil(state.waypoints[1], state.waypoints[0], physics.mask({"Mesh"}),
                                                    [&](const engine::RaycastHit2D& h) { return freeCell(h) != nullptr; });
        if (!cellHits.empty()) rec.reverseMesh = freeCell(cellHits.back());
      }
      rec.collidingPoint = p;
      if (n == 0) {
        rec.ballOnLine = nullptr;
        rec.touchTheBorder = false;
      }
      state.waypoints[1] = state.waypoints[2] = p;
      // The rebound is the mirror image of the first leg on either wall. The turn is taken from
      // the wall that was hit, not from the side the previous aim ended on, so the first frame
      // of a new aim already shows the true rebound.
      state.addAngle = p.x <= 0 ? 0.f : 180.f;
      const float a = p.x <= 0 ? angleBetween(state.waypoints[0] - p, {0, -100}) : angleBetween(state.waypoints[0] - p, {0, 100});
      const Vec2 r = engine::rotate({0, 100}, -(a + state.addAngle));  // clockwise on the screen
      state.waypoints[2] = r;
      if (auto rebound = physics.raycast(state.waypoints[1], r, 1000.f, physics.mask({"Ball"}))) {
        if (Ball* b = rebound->collider->gameObject().getComponent<Ball>()) {
          rec.ballOnLine = b;
          rec.touchTheBorder = true;
          state.waypoints[2] = rebound->point;
        }
      }
      break;
    }
    if (o.layer() == ballLayer) {
      if (n == 0) rec.reverseMesh = nullptr;
      rec.ballOnLine = o.getComponent<Ball>();
      rec.touchTheBorder = false;
      state.waypoints[1] = state.waypoints[2] = p;
      break;
    }
    rec.ballOnLine = nullptr;
    if (n == 0) rec.reverseMesh = nullptr;
    rec.touchTheBorder = false;
    state.waypoints[1] = state.waypoints[2] = s + d * 10.f;
  }
  return any;
}
