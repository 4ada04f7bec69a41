#include "field/ShotBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "field/AimTrace.h"
#include "field/Ball.h"
#include "field/BoostVariables.h"
#include "field/BotField.h"
#include "field/BotFlight.h"
#include "field/DrawLine.h"
#include "field/GridBuilder.h"
#include "field/Lamp.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "field/Square.h"

using engine::Vec2;

namespace {

constexpr float kMargin = 0.1f;       // aim points keep this far inside the aiming area
constexpr float kSideOffset = 1.5f;   // the side lines of a triple shot aim this far aside
constexpr double kBoostGain = 3;      // a lamp or a colour ball must clear this much more
constexpr float kMissWidth = 1.5f;    // an aim that went astray is avoided this many degrees around
constexpr int kMissShots = 3;         // for this many shots
constexpr float kGatherReach = 1.5f;  // flights are foreseen against the bubbles this many half screens around

// Where a player's finger can release a shot: inside the field's walls and the visible screen,
// between the lowest aiming height and the top of the firing band.
struct AimArea {
  float left, right, low, high;
};

AimArea aimArea(engine::Engine& engine, const LevelController& main) {
  const engine::Camera& cam = engine.camera();
  const float halfWidth = cam.halfWidth();
  AimArea a;
  a.left = std::max(main.leftBorder, cam.position.x - halfWidth) + kMargin;
  a.right = std::min(main.rightBorder, cam.position.x + halfWidth) - kMargin;
  a.low = main.lowerLineAngle + kMargin;
  a.high = std::min(6.0f, cam.position.y + cam.size) - kMargin;
  return a;
}

// The farthest point of the area along the direction from the launcher, if the direction
// passes through the area at all.
std::optional<Vec2> aimPoint(const AimArea& a, Vec2 origin, float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  const Vec2 d{std::cos(r), std::sin(r)};
  if (d.y <= 0) return std::nullopt;
  float t = (a.high - origin.y) / d.y;
  if (d.x > 0) t = std::min(t, (a.right - origin.x) / d.x);
  if (d.x < 0) t = std::min(t, (a.left - origin.x) / d.x);
  const Vec2 p = origin + d * t;
  if (t <= 0 || p.y < a.low) return std::nullopt;
  return p;
}

// One way to play the ready bubble: where it goes and what it does.
struct Plan {
  Vec2 aim;
  float degrees = 0;
  int landing = -1;
  int wall = 0;
  BotField::Outcome outcome;
  double value = -std::numeric_limits<double>::infinity();
};

struct Planner {
  engine::Engine& engine;
  LevelController& main;
  GridBuilder& grid;
  Ball& ready;
  const BotField& base;
  std::vector<char> filled;
  std::vector<Vec2> cells;  // the cells' centres
  Vec2 origin;
  TargetType mode;
  std::vector<int> freeCells = freeCellsOf(cells.size(), filled);
  RestingBoxes resting{engine, engine.camera().position, kGatherReach * std::hypot(engine.camera().halfWidth(), engine.camera().size)};
  // The turn played out on the field, by where and how the shot lands: many aims land alike.
  struct Played {
    int landing;
    BotField::Shot shot;
    BotField::Outcome outcome;
  };
  mutable std::vector<Played> played{};

  BotField::Outcome play(int landing, const BotField::Shot& shot) const {
    for (const Played& p : played)
      if (p.landing == landing && p.shot.color == shot.color && p.shot.colorBall == shot.colorBall &&
          p.shot.power == shot.power && p.shot.aimedAt == shot.aimedAt && p.shot.sideLandings == shot.sideLandings)
        return p.outcome;
    BotField field = base;
    played.push_back({landing, shot, field.play(landing, shot)});
    return played.back().outcome;
  }

  int indexOf(const Square* s) const { return s ? s->row * base.columns() + s->col : -1; }

  // The records the aim line leaves after the finger has rested on `aim` for two frames.
  std::array<AimRecord, 3> trace(Vec2 aim, bool triple) const {
    AimState state{DrawLine::of(engine).waypoints, 185};
    std::array<AimRecord, 3> recs;
    for (std::size_t k = 0; k < 3; ++k)
      recs[k] = {main.BallOnLine[k].get(), main.touchTheBorder[k], main.collidingPoints[k], main.reverseMesh[k].get()};
    const Vec2 offsets[3] = {{0, 0}, {kSideOffset, 0}, {-kSideOffset, 0}};
    for (int frame = 0; frame < 2; ++frame)
      for (int n = 0; n < (triple ? 3 : 1); ++n)
        traceAim(engine.physics(), aim + offsets[n], n, mode, state, recs[static_cast<std::size_t>(n)]);
    return recs;
  }

  // The cell a bubble launched with this request settles in; -1 when too uncertain to plan.
  int landing(const FlightRequest& request) const {
    auto flight = forecastFlight(engine, request);
    if (!flight) return -1;
    const int cell = settleCell(cells, base.columns(), filled, freeCells, flight->stop, flight->cellsOn);
    if (cell < 0) return -1;
    // A shot that settles away from the bubble it flew at went through a crowd.
    if (request.targetBall) {
      const int hit = indexOf(request.targetBall->square.get());
      const auto n = base.neighbours(hit);
      if (hit < 0 || std::find(n.begin(), n.end(), cell) == n.end()) return -1;
    }
    return cell;
  }

  // Where one aim goes: the aim line's records and the cell the main bubble settles in.
  struct Aimed {
    Vec2 aim;
    bool triple = false;
    std::array<AimRecord, 3> recs;
    int landing = -1;
  };
  // The last aim worked out: every way to play the bubble but a triple shot traces the same
  // single line from the same finger, so they share it.
  mutable std::optional<Aimed> lastAimed{};

  const Aimed& aimed(Vec2 aim, bool triple) const {
    if (lastAimed && lastAimed->aim == aim && lastAimed->triple == triple) return *lastAimed;
    Aimed a{aim, triple, trace(aim, triple)};
    const AimRecord& rec = a.recs[0];
    if (rec.ballOnLine || rec.reverseMesh) {
      FlightRequest request = flightFor(ready.transform().position(), aim, rec, rec.reverseMesh != nullptr);
      request.self = &ready;
      request.resting = &resting;
      if (ready.box) request.half = ready.box->bounds().extents();
      a.landing = landing(request);
    }
    return lastAimed.emplace(a);
  }

  std::optional<Plan> plan(Vec2 aim, float degrees, const BotField::Shot& kind) const {
    const bool triple = kind.power == Powerups::TRIPLE;
    const Aimed& a = aimed(aim, triple);
    const auto& recs = a.recs;
    const AimRecord& rec = recs[0];
    const bool toCeiling = rec.reverseMesh != nullptr;
    Plan p;
    p.aim = aim;
    p.degrees = degrees;
    p.landing = a.landing;
    if (p.landing < 0) return std::nullopt;
    p.wall = rec.touchTheBorder ? (rec.collidingPoint.x < 0 ? -1 : 1) : 0;
    BotField::Shot shot = kind;
    shot.aimedAt = indexOf(rec.ballOnLine ? rec.ballOnLine->square.get() : nullptr);
    if (triple)
      for (std::size_t k = 1; k < 3; ++k) {
        const AimRecord& side = recs[k];
        const Vec2 sideAim = side.ballOnLine && !side.touchTheBorder ? side.ballOnLine->transform().position()
                                                                      : side.collidingPoint;
        FlightRequest r = flightFor(ready.transform().position(), sideAim, side, toCeiling);
        r.self = &ready;
        r.resting = &resting;
        if (!side.ballOnLine) r.targetBall = nullptr;
        auto flight = forecastFlight(engine, r);
        shot.sideLandings.push_back(flight ? settleCell(cells, base.columns(), filled, freeCells, flight->stop, flight->cellsOn) : -1);
      }
    p.outcome = play(p.landing, shot);
    p.value = p.outcome.value() - 0.02 * (p.landing / base.columns());
    return p;
  }
};

// Directions from straight up outwards, the two sides taking turns to go first, so that of two
// equal shots the steeper one is kept and neither side is preferred.
std::vector<float> scanOrder() {
  std::vector<float> out{90};
  for (int k = 1; k < 90; ++k) {
    const float a = 90.f + static_cast<float>(k), b = 90.f - static_cast<float>(k);
    if (k % 2) {
      out.push_back(a);
      out.push_back(b);
    } else {
      out.push_back(b);
      out.push_back(a);
    }
  }
  return out;
}

}  // namespace

bool ShotBot::avoided(float degrees) const {
  return std::any_of(avoid_.begin(), avoid_.end(), [&](const Avoid& a) { return std::fabs(a.degrees - degrees) < kMissWidth; });
}

void ShotBot::landed(const Choice& choice, int row, int col, int popped, int fallen) {
  for (Avoid& a : avoid_) --a.shots;
  std::erase_if(avoid_, [](const Avoid& a) { return a.shots <= 0; });
  if (row != choice.row || col != choice.col) avoid_.push_back({choice.degrees, kMissShots});
  else if (popped + fallen == 0) avoid_.push_back({choice.degrees, 1});
}

void ShotBot::used(const Choice& choice) {
  if (choice.colorBall && options_.colorBalls > 0) --options_.colorBalls;
  if (choice.aimBoost && options_.aimBoosts > 0) --options_.aimBoosts;
}

std::optional<ShotBot::Choice> ShotBot::choose(engine::Engine& engine) {
  LevelController* main = LevelController::of(engine).current;
  GridBuilder* grid = GridBuilder::of(engine).current;
  if (!main || !grid || grid->squares.empty()) return std::nullopt;
  Square* catapult = main->catapultSquare();
  Ball* ready = catapult ? catapult->Busy() : nullptr;
  if (!ready) return std::nullopt;

  const BotField base(*grid);
  std::vector<Vec2> cells;
  for (const Square* s : grid->squares) cells.push_back(s->transform().position());
  Planner planner{engine, *main, *grid, *ready, base, base.filled(), std::move(cells), DrawLine::of(engine).waypoints[0],
                  LevelData::of(engine).GetTarget()};
  const AimArea area = aimArea(engine, *main);
  const engine::Input& input = engine.input();

  // Every way to play the bubble as it is, and as it could be made.
  struct Option {
    BotField::Shot shot;
    Lamp* lamp = nullptr;
    bool colorBall = false;
    std::vector<Plan> plans;
    std::optional<Plan> best;
  };
  std::vector<Option> options;
  auto add = [&](ItemColor color, bool colorBall, Powerups power, Lamp* lamp) {
    Option o;
    o.shot.color = color;
    o.shot.colorBall = colorBall;
    o.shot.power = power;
    o.lamp = lamp;
    o.colorBall = colorBall && !ready->colorBoost;
    options.push_back(std::move(o));
  };
  add(ready->color(), ready->colorBoost, ready->PowerUp(), nullptr);
  const bool plainNow = ready->PowerUp() == Powerups::NONE && !ready->colorBoost;
  if (plainNow && options_.lamps)
    for (Lamp* lamp : Lamp::of(engine).lamps)
      if (lamp->ready()) add(ItemColor{}, false, lamp->powerup, lamp);
  if (plainNow && options_.colorBalls > 0) add(ready->color(), true, Powerups::NONE, nullptr);

  for (float degrees : scanOrder()) {
    const auto aim = aimPoint(area, planner.origin, degrees);
    if (!aim) continue;
    // The point the finger reports: the aim line traces what the screen hands it.
    const Vec2 finger = engine.camera().screenToWorld(engine.camera().worldToScreen(*aim));
    const bool wasAvoided = avoided(degrees);
    for (Option& o : options) {
      auto p = planner.plan(finger, degrees, o.shot);
      if (!p) continue;
      if (wasAvoided) p->value -= 1000;  // only when nothing else lands where it is meant to
      o.plans.push_back(*p);
    }
  }
  // The best of each way, among the aims a press would not land on a control at.
  for (Option& o : options) {
    std::stable_sort(o.plans.begin(), o.plans.end(), [](const Plan& a, const Plan& b) { return a.value > b.value; });
    for (const Plan& p : o.plans)
      if (!input.overUiAt(engine.camera().worldToScreen(p.aim))) {
        o.best = p;
        break;
      }
  }
  if (!options.front().best) {
    // Nothing it can foresee: a player would still shoot, so it shoots straight up.
    if (auto up = aimPoint(area, planner.origin, 90); up && !input.overUiAt(engine.camera().worldToScreen(*up))) {
      Choice c;
      c.aim = *up;
      c.degrees = 90;
      return c;
    }
    return std::nullopt;
  }

  const Plan& plain = *options.front().best;
  const Option* pick = &options.front();
  for (const Option& o : options)
    if (&o != &options.front() && o.best && o.best->value >= plain.value + kBoostGain &&
        o.best->value > pick->best->value)
      pick = &o;
  const Plan& p = *pick->best;
  Choice c;
  c.aim = p.aim;
  c.degrees = p.degrees;
  c.row = p.landing / base.columns();
  c.col = p.landing % base.columns();
  c.wall = p.wall;
  c.popped = p.outcome.popped;
  c.fallen = p.outcome.fallen;
  c.cubs = p.outcome.cubs;
  c.lamp = pick->lamp;
  c.colorBall = pick->colorBall;
  c.aimBoost = options_.aimBoosts > 0 && p.wall != 0 && !BoostVariables::of(engine).AimBoost;
  return c;
}
