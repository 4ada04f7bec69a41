#include "field/BotFlight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "field/Ball.h"
#include "field/GridBuilder.h"
#include "field/LevelController.h"
#include "field/Square.h"

using engine::Vec2;

namespace {

constexpr float kSkin = 0.02f;       // two boxes touch a little before their edges meet
constexpr float kLaunchForce = 10;   // the launch pushes with this many times the aim vector
constexpr int kLookAheadSteps = 10;  // the look-ahead looks again every 0.2 s
constexpr int kMaxSteps = 400;

engine::Bounds2D boxOf(const Ball& b) {
  if (b.box && b.box->enabled()) return b.box->bounds();
  const Vec2 p = b.transform().position();
  return {p - Vec2{0.3f, 0.3f}, p + Vec2{0.3f, 0.3f}};
}

bool touches(const engine::Bounds2D& a, const engine::Bounds2D& b) {
  const float gx = std::max(a.min.x - b.max.x, b.min.x - a.max.x);
  const float gy = std::max(a.min.y - b.max.y, b.min.y - a.max.y);
  return std::max(gx, gy) < kSkin;
}

bool resting(const Ball* b) { return b && !b->enabled() && !b->Destroyed() && !b->falling; }

// How far around a flying box the field's bubbles are looked for.
float lookRadius(const engine::Bounds2D& flying) { return flying.extents().length() + 0.5f; }

// The first field bubble a box at p touches, if any.
Ball* touching(engine::PhysicsWorld& physics, engine::Bounds2D flying, const Ball* self) {
  const uint32_t mask = physics.mask({"Ball"});
  for (engine::Collider2D* c : physics.overlapCircle(flying.center(), lookRadius(flying), mask)) {
    Ball* b = c->gameObject().getComponent<Ball>();
    if (b && b != self && resting(b) && touches(flying, boxOf(*b))) return b;
  }
  return nullptr;
}

// The cells the look-ahead switches on from p along dir: the ring of the first bubble any of
// its three rays meets. Only a ring near where the bubble stops can matter, so rays that pass
// far from `stop` are not cast, and none is cast farther than the stop and a little beyond.
void lookAhead(engine::Engine& engine, Vec2 p, Vec2 dir, Vec2 stop, std::vector<Square*>& on) {
  constexpr float kReach = 2.0f;  // a ring's cells lie within this of its bubble, plus the snap's reach
  const Vec2 d = dir.normalized();
  const Vec2 toStop = stop - p;
  const float along = Vec2::dot(toStop, d);
  if (along < -kReach || std::fabs(toStop.x * d.y - toStop.y * d.x) > kReach + 0.3f) return;
  engine::PhysicsWorld& physics = engine.physics();
  const uint32_t mask = physics.mask({"Ball"});
  const float length = std::max(0.f, along) + kReach;
  // Of the three rays' first hits, the one nearest the bubble. A side ray starts 0.3 from it,
  // so a hit farther along than the nearest so far plus that cannot be nearer: the ray stops
  // there (with a margin for rounding).
  constexpr float kSide = 0.3f;
  std::optional<engine::RaycastHit2D> first;
  for (float dx : {0.f, -kSide, kSide}) {
    const float reach = first ? std::min(length, Vec2::distance(first->point, p) + kSide + 1e-3f) : length;
    if (auto h = physics.raycast(p + Vec2{dx, 0}, d, reach, mask);
        h && (!first || Vec2::distance(h->point, p) < Vec2::distance(first->point, p)))
      first = h;
  }
  GridBuilder* grid = GridBuilder::of(engine).current;
  if (Ball* b = first ? first->collider->gameObject().getComponent<Ball>() : nullptr)
    if (Square* s = b->square.get(); s && grid)
      for (Square* r : grid->GetSquaresAround(s, 1)) on.push_back(r);
}

}  // namespace

RestingBoxes::RestingBoxes(engine::Engine& engine, Vec2 center, float radius) : center_(center), radius_(radius) {
  engine::PhysicsWorld& physics = engine.physics();
  for (engine::Collider2D* c : physics.overlapCircle(center, radius, physics.mask({"Ball"})))
    if (const Ball* b = c->gameObject().getComponent<Ball>(); resting(b)) {
      entries_.push_back({boxOf(*b), b});
      tallest_ = std::max(tallest_, entries_.back().box.size().y);
    }
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.box.min.y < b.box.min.y; });
}

bool RestingBoxes::mayTouch(const engine::Bounds2D& flying, const Ball* self) const {
  // A step whose look reaches beyond the gathered circle may meet bubbles not gathered.
  if (!(Vec2::distance(flying.center(), center_) + lookRadius(flying) < radius_)) return true;
  // A box touches only if its lower edge is within this band (widened for rounding).
  const float low = flying.min.y - kSkin - tallest_ - 1e-3f, high = flying.max.y + kSkin + 1e-3f;
  auto it = std::lower_bound(entries_.begin(), entries_.end(), low, [](const Entry& e, float y) { return e.box.min.y < y; });
  for (; it != entries_.end() && it->box.min.y <= high; ++it)
    if (it->ball != self && touches(flying, it->box)) return true;
  return false;
}

FlightRequest flightFor(Vec2 from, Vec2 aim, const AimRecord& record, bool mainToCeiling) {
  FlightRequest r;
  r.from = from;
  r.aim = aim;
  r.targetBall = record.ballOnLine;
  r.touchTheBorder = record.touchTheBorder;
  r.toCeiling = mainToCeiling;
  return r;
}

std::optional<FlightForecast> forecastFlight(engine::Engine& engine, const FlightRequest& shot) {
  const LevelController* main = LevelController::of(engine).current;
  if (!main) return std::nullopt;
  engine::PhysicsWorld& physics = engine.physics();
  const float dt = engine.time().fixedDeltaTime;
  const float ceiling = main->TopBorder ? main->TopBorder->transform().position().y : main->topBorder;

  Vec2 target = shot.aim;
  if (shot.targetBall && !shot.touchTheBorder) target = shot.targetBall->transform().position();
  Vec2 p = shot.from;
  // Nothing moves while the flight is foreseen: the bubble flown at keeps its box.
  const engine::Bounds2D targetBox = shot.targetBall ? boxOf(*shot.targetBall) : engine::Bounds2D{};
  FlightForecast out;
  // Where the look-ahead looks from, and along what; cast once the stop is known.
  std::vector<std::pair<Vec2, Vec2>> looks{{p, (target - p).normalized()}};
  // The push of the first step, on a bubble of unit mass; the clamp takes over from the second.
  Vec2 v = (target - p) * (kLaunchForce * dt);
  bool first = true;
  for (int step = 1; step <= kMaxSteps; ++step) {
    if (!first) {
      const float s = v.length();
      if (s > 20.f) v = v * (20.f / s);
      else if (s < 15.f && s > 0) v = v * (15.f / s);
      if (v.y > 0 && v.y < 1.5f) v.y = 1.7f;
      if (p.y <= main->bottomBorder && target.y < 0) return std::nullopt;  // out at the bottom
      if ((p.x <= main->leftBorder && target.x < 0) || (p.x >= main->rightBorder && target.x > 0)) {
        target.x = -target.x;
        v.x = -v.x;
        if (shot.targetBall && shot.touchTheBorder) {
          target = shot.targetBall->transform().position();
          v = (target - p).normalized() * 10.f;
        }
      }
    }
    // What the bubble touches now stops it at the end of this step.
    const engine::Bounds2D flying{p - shot.half, p + shot.half};
    bool stops = false;
    if (shot.toCeiling) {
      stops = ceiling - flying.max.y < kSkin;
    } else if (shot.targetBall) {
      stops = touches(flying, targetBox);
    } else {
      stops = ceiling - flying.max.y < kSkin ||
              ((!shot.resting || shot.resting->mayTouch(flying, shot.self)) && touching(physics, flying, shot.self));
    }
    p = p + v * dt;
    first = false;
    if (stops) {
      out.stop = p;
      out.steps = step;
      for (auto& [from, dir] : looks) lookAhead(engine, from, dir, p, out.cellsOn);
      if (Ball* around = shot.targetBall)
        if (Square* s = around->square.get(); s && GridBuilder::of(engine).current)
          for (Square* r : GridBuilder::of(engine).current->GetSquaresAround(s, 1)) out.cellsOn.push_back(r);
      return out;
    }
    if (step % kLookAheadSteps == 0) looks.push_back({p, v});
  }
  return std::nullopt;
}

std::vector<int> freeCellsOf(std::size_t cellCount, const std::vector<char>& filled) {
  std::vector<int> out;
  for (std::size_t i = 0; i < cellCount && i < filled.size(); ++i)
    if (!filled[i]) out.push_back(static_cast<int>(i));
  return out;
}

int settleCell(const std::vector<Vec2>& cells, int columns, const std::vector<char>& filled,
               const std::vector<int>& freeCells, Vec2 stop, const std::vector<Square*>& cellsOn) {
  const int count = static_cast<int>(cells.size());
  auto free = [&](int i) { return i >= 0 && i < count && i < static_cast<int>(filled.size()) && !filled[static_cast<std::size_t>(i)]; };
  // Offered nearest first; the highest free one wins, of two at one height the later.
  auto pick = [&](const std::vector<std::pair<float, int>>& offered) {
    int chosen = -1;
    for (auto& [d, i] : offered)
      if (free(i) && (chosen < 0 || cells[static_cast<std::size_t>(i)].y >= cells[static_cast<std::size_t>(chosen)].y)) chosen = i;
    return chosen;
  };
  std::vector<int> on;
  for (int c = 0; c < columns && c < count; ++c) on.push_back(c);
  for (const Square* s : cellsOn) on.push_back(s->row * columns + s->col);
  std::sort(on.begin(), on.end());
  on.erase(std::unique(on.begin(), on.end()), on.end());
  std::vector<std::pair<float, int>> offered;
  for (int i : on) {
    if (i >= count) continue;
    const Vec2 p = cells[static_cast<std::size_t>(i)];
    const float dx = std::max(0.f, std::fabs(stop.x - p.x) - 0.335f), dy = std::max(0.f, std::fabs(stop.y - p.y) - 0.29f);
    if (std::sqrt(dx * dx + dy * dy) <= 0.1f) offered.push_back({Vec2::distance(p, stop), i});
  }
  std::stable_sort(offered.begin(), offered.end(), [](auto& a, auto& b) { return a.first < b.first; });
  if (int c = pick(offered); c >= 0) return c;

  // The radius grows by 0.2 until it takes in a free cell; then every cell within it is offered.
  // A cell farther than `reach` along either axis is farther than it in all: its distance
  // need not be worked out (the margin covers the rounding of the square root).
  auto beyond = [&](int i, float reach) {
    const Vec2 d = cells[static_cast<std::size_t>(i)] - stop;
    return std::max(std::fabs(d.x), std::fabs(d.y)) > reach + 1e-3f;
  };
  float nearestFree = std::numeric_limits<float>::infinity();
  for (int i : freeCells)
    if (!beyond(i, nearestFree)) nearestFree = std::min(nearestFree, Vec2::distance(cells[static_cast<std::size_t>(i)], stop));
  if (!std::isfinite(nearestFree)) return -1;
  float radius = 0.2f;
  while (radius < nearestFree) radius += 0.2f;
  // Only free cells can be picked, and leaving the others out keeps the free ones' order.
  offered.clear();
  for (int i : freeCells) {
    if (beyond(i, radius)) continue;
    if (const float d = Vec2::distance(cells[static_cast<std::size_t>(i)], stop); d <= radius) offered.push_back({d, i});
  }
  std::stable_sort(offered.begin(), offered.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return pick(offered);
}
