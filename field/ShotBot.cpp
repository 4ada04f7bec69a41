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
  explicit Model(const creatorBall& grid) : cols_(grid.columns) {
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

}  // namespace

std::optional<ShotBot::Choice> ShotBot::choose(engine::Engine& engine) const {
  mainscript* main = mainscript::Instance;
  creatorBall* grid = creatorBall::Instance;
  if (!main || !grid || grid->squares.empty()) return std::nullopt;
  Square* catapult = main->catapultSquare();
  Ball* ready = catapult ? catapult->Busy() : nullptr;
  if (!ready) return std::nullopt;
  engine::GameObject* launcher = engine.find("Launcher");
  DrawLine* line = launcher ? launcher->getComponent<DrawLine>() : nullptr;
  if (!line) return std::nullopt;

  engine::PhysicsWorld& physics = engine.physics();
  const Model base(*grid);
  const Vec2 origin = DrawLine::waypoints[0];
  std::optional<Choice> best;
  float bestValue = -1e9f;
  std::vector<int> n;
  for (int deg = 12; deg <= 168; ++deg) {
    const float a = static_cast<float>(deg) * engine::kDeg2Rad;
    const Vec2 dir{std::cos(a), std::sin(a)};
    const float length = (1.0f - origin.y) / dir.y;
    const Vec2 aim = origin + dir * length;
    // Traced twice, as the held finger is: the second trace starts from the first one's leg.
    AimState state{DrawLine::waypoints, line->addAngle};
    AimRecord rec;
    traceAim(physics, aim, 0, LevelData::GetTarget(), state, rec);
    traceAim(physics, aim, 0, LevelData::GetTarget(), state, rec);

    int landing = -1;
    if (rec.ballOnLine && rec.ballOnLine->square.get()) {
      Ball* hit = rec.ballOnLine;
      const Vec2 centre = hit->transform().position();
      const Vec2 from = rec.touchTheBorder ? rec.collidingPoint : origin;
      const Vec2 contact = centre - (centre - from).normalized() * 0.6f;
      float bestDistance = 1e9f;
      const int h = indexOf(*grid, hit->square.get());
      if (h < 0) continue;
      base.neighbours(h, n);
      for (int j : n) {
        if (base.at(j).filled) continue;
        const float d = Vec2::distance(grid->squares[static_cast<std::size_t>(j)]->transform().position(), contact);
        if (d < bestDistance) {
          bestDistance = d;
          landing = j;
        }
      }
    } else if (rec.reverseMesh) {
      landing = indexOf(*grid, rec.reverseMesh);
    }
    if (landing < 0) continue;

    Model m = base;
    int popped = 0, fallen = 0, cubs = 0, same = 0;
    m.play(landing, ready->color(), popped, fallen, cubs, same);
    float value = static_cast<float>(popped + fallen) + 6.f * static_cast<float>(cubs) + 0.4f * static_cast<float>(same) -
                  0.02f * static_cast<float>(m.row(landing));
    if (value > bestValue) {
      bestValue = value;
      best = Choice{aim, landing / grid->columns, landing % grid->columns, popped, fallen, cubs};
    }
  }
  return best;
}
