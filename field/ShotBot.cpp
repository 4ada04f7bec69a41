#include "field/ShotBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "field/AimTrace.h"
#include "field/Ball.h"
#include "field/DrawLine.h"
#include "field/LevelData.h"
#include "field/Square.h"
#include "field/creatorBall.h"
#include "field/mainscript.h"

using engine::Vec2;

namespace {

struct Cell {
  ItemColor color{};
  bool matchable = false;
  bool cub = false;
  bool filled = false;
};

// The field as cells, with the hexagonal neighbours of the grid.
class Model {
 public:
  explicit Model(const creatorBall& grid) : cols_(creatorBall::of(grid.engine()).columns) {
    rows_ = static_cast<int>(grid.squares.size()) / cols_;
    cells_.resize(grid.squares.size());
    odd_.resize(static_cast<std::size_t>(rows_));
    for (int r = 0; r < rows_; ++r) odd_[static_cast<std::size_t>(r)] = grid.squares[static_cast<std::size_t>(r * cols_)]->offset != 0;
    for (std::size_t i = 0; i < grid.squares.size(); ++i)
      if (Ball* b = grid.squares[i]->Busy(); b && !b->Destroyed() && !b->falling) {
        Cell& c = cells_[i];
        c.filled = true;
        c.color = b->color();
        c.matchable = b->type() == ItemTypes::Simple || b->type() == ItemTypes::Cub;
        c.cub = b->isTarget;
      }
  }
  int size() const { return static_cast<int>(cells_.size()); }
  Cell& at(int i) { return cells_[static_cast<std::size_t>(i)]; }
  const Cell& at(int i) const { return cells_[static_cast<std::size_t>(i)]; }
  int row(int i) const { return i / cols_; }

  void neighbours(int i, std::vector<int>& out) const {
    out.clear();
    const int r = i / cols_, c = i % cols_;
    const bool odd = odd_[static_cast<std::size_t>(r)];
    auto add = [&](int rr, int cc) {
      if (rr >= 0 && rr < rows_ && cc >= 0 && cc < cols_) out.push_back(rr * cols_ + cc);
    };
    add(r, c - 1);
    add(r, c + 1);
    for (int rr : {r - 1, r + 1}) {
      if (odd) {
        add(rr, c);
        add(rr, c + 1);
      } else {
        add(rr, c - 1);
        add(rr, c);
      }
    }
  }

  // Places a bubble and plays the turn out: the group of three or more pops, then whatever no
  // longer hangs from row 0 falls.
  void play(int landing, ItemColor color, int& popped, int& fallen, int& cubs, int& sameColour) {
    Cell& shot = at(landing);
    shot = {color, true, false, true};
    std::vector<int> group{landing}, n;
    std::vector<char> seen(cells_.size(), 0);
    seen[static_cast<std::size_t>(landing)] = 1;
    for (std::size_t k = 0; k < group.size(); ++k) {
      neighbours(group[k], n);
      for (int j : n) {
        Cell& c = at(j);
        if (seen[static_cast<std::size_t>(j)] || !c.filled || !c.matchable || c.color != color) continue;
        seen[static_cast<std::size_t>(j)] = 1;
        group.push_back(j);
      }
    }
    sameColour = static_cast<int>(group.size()) - 1;
    popped = fallen = cubs = 0;
    if (group.size() >= 3) {
      for (int j : group) {
        if (at(j).cub) ++cubs;
        at(j).filled = false;
      }
      popped = static_cast<int>(group.size());
    }
    std::vector<char> hung(cells_.size(), 0);
    std::vector<int> queue;
    for (int c = 0; c < cols_ && c < size(); ++c)
      if (at(c).filled) {
        hung[static_cast<std::size_t>(c)] = 1;
        queue.push_back(c);
      }
    for (std::size_t k = 0; k < queue.size(); ++k) {
      neighbours(queue[k], n);
      for (int j : n)
        if (!hung[static_cast<std::size_t>(j)] && at(j).filled) {
          hung[static_cast<std::size_t>(j)] = 1;
          queue.push_back(j);
        }
    }
    for (int i = 0; i < size(); ++i)
      if (at(i).filled && !hung[static_cast<std::size_t>(i)]) {
        ++fallen;
        if (at(i).cub) ++cubs;
      }
  }

 private:
  int cols_, rows_ = 0;
  std::vector<Cell> cells_;
  std::vector<char> odd_;
};

int indexOf(const creatorBall& grid, const Square* s) {
  auto it = std::find(grid.squares.begin(), grid.squares.end(), s);
  return it == grid.squares.end() ? -1 : static_cast<int>(it - grid.squares.begin());
}


constexpr float kFlightStep = 0.3f;  // one physics step of flight at 15 units a second
constexpr float kTouch = 0.65f;      // two bubble boxes touch below this distance on each axis

// The cell a stopped shot at q settles in, as the snap finds it: the free cells whose colliders
// (row 0 and the ring around the predicted bubble) lie within 0.1, highest first; else the free
// cells within a radius that grows by 0.2.
int settle(const creatorBall& grid, const Model& model, Vec2 q, int around) {
  std::vector<int> on;
  for (int c = 0, n = creatorBall::of(grid.engine()).columns; c < n; ++c) on.push_back(c);
  if (around >= 0) {
    on.push_back(around);
    std::vector<int> n;
    model.neighbours(around, n);
    on.insert(on.end(), n.begin(), n.end());
  }
  auto pos = [&](int i) { return grid.squares[static_cast<std::size_t>(i)]->transform().position(); };
  auto pick = [&](std::vector<std::pair<float, int>>& offered) {
    std::stable_sort(offered.begin(), offered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    int chosen = -1;
    for (auto& [d, i] : offered)
      if (!model.at(i).filled && (chosen < 0 || pos(i).y >= pos(chosen).y)) chosen = i;
    return chosen;
  };
  std::vector<std::pair<float, int>> offered;
  for (int i : on) {
    const Vec2 p = pos(i);
    const float dx = std::max(0.f, std::fabs(q.x - p.x) - 0.335f), dy = std::max(0.f, std::fabs(q.y - p.y) - 0.29f);
    if (std::sqrt(dx * dx + dy * dy) <= 0.1f) offered.push_back({Vec2::distance(p, q), i});
  }
  if (int c = pick(offered); c >= 0) return c;
  for (float r = 0.2f; r < 20.f; r += 0.2f) {
    offered.clear();
    for (int i = 0; i < model.size(); ++i)
      if (float d = Vec2::distance(pos(i), q); d <= r) offered.push_back({d, i});
    if (int c = pick(offered); c >= 0) return c;
  }
  return -1;
}

}  // namespace

std::optional<ShotBot::Choice> ShotBot::choose(engine::Engine& engine) const {
  mainscript* main = mainscript::of(engine).Instance;
  creatorBall* grid = creatorBall::of(engine).Instance;
  if (!main || !grid || grid->squares.empty()) return std::nullopt;
  Square* catapult = main->catapultSquare();
  Ball* ready = catapult ? catapult->Busy() : nullptr;
  if (!ready) return std::nullopt;
  engine::GameObject* launcher = engine.find("Launcher");
  DrawLine* line = launcher ? launcher->getComponent<DrawLine>() : nullptr;
  if (!line) return std::nullopt;

  engine::PhysicsWorld& physics = engine.physics();
  const Model base(*grid);
  const auto& waypoints = DrawLine::of(engine).waypoints;
  const TargetType mode = LevelData::of(engine).GetTarget();
  const Vec2 origin = waypoints[0];
  const float ceiling = main->TopBorder ? main->TopBorder->transform().position().y : 5.3f;
  std::optional<Choice> best;
  float bestValue = -1e9f;
  std::vector<int> n;
  for (int deg = 12; deg <= 168; ++deg) {
    const float a = static_cast<float>(deg) * engine::kDeg2Rad;
    const Vec2 dir{std::cos(a), std::sin(a)};
    const float length = (1.0f - origin.y) / dir.y;
    // The point the finger will report: the aim line traces what the screen hands it.
    const Vec2 aim = engine.camera().screenToWorld(engine.camera().worldToScreen(origin + dir * length));
    // Traced twice, as the held finger is: the second trace starts from the first one's leg.
    AimState state{waypoints, line->addAngle};
    AimRecord rec;
    traceAim(physics, aim, 0, mode, state, rec);
    traceAim(physics, aim, 0, mode, state, rec);

    int landing = -1;
    if (rec.ballOnLine && rec.ballOnLine->square.get()) {
      // The shot flies at the predicted bubble's centre, passing every other one, and stops
      // when it touches it.
      Ball* hit = rec.ballOnLine;
      const int h = indexOf(*grid, hit->square.get());
      if (h < 0) continue;
      const Vec2 centre = hit->transform().position();
      const Vec2 from = rec.touchTheBorder ? rec.collidingPoint : origin;
      const Vec2 step = (centre - from).normalized() * kFlightStep;
      Vec2 q = from;
      for (int i = 0; i < 200 && !(std::fabs(q.x - centre.x) < kTouch && std::fabs(q.y - centre.y) < kTouch); ++i) q += step;
      landing = settle(*grid, base, q, h);
      // A shot that settles away from the bubble it touches went through a crowd: too
      // uncertain to plan with.
      base.neighbours(h, n);
      if (std::find(n.begin(), n.end(), landing) == n.end()) continue;
    } else if (rec.reverseMesh) {
      const Vec2 step = (aim - origin).normalized() * kFlightStep;
      Vec2 q = origin;
      for (int i = 0; i < 200 && q.y + kTouch / 2 < ceiling; ++i) q += step;
      landing = settle(*grid, base, q, -1);
    }
    if (landing < 0) continue;

    Model m = base;
    int popped = 0, fallen = 0, cubs = 0, same = 0;
    m.play(landing, ready->color(), popped, fallen, cubs, same);
    float value = static_cast<float>(popped + fallen) + 6.f * static_cast<float>(cubs) + 0.4f * static_cast<float>(same) -
                  0.02f * static_cast<float>(m.row(landing));
    if (value > bestValue) {
      bestValue = value;
      best = Choice{aim, landing / creatorBall::of(engine).columns, landing % creatorBall::of(engine).columns, popped, fallen, cubs};
    }
  }
  return best;
}
