#pragma once
#include <optional>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "field/AimTrace.h"

namespace engine {
class Engine;
}
class Ball;
class Square;

// Where a fired bubble comes to rest, as the bot foresees it. The flight is stepped the way the
// physics steps it: the launch push, the speed clamp, the wall rules and the re-aim at the
// predicted bubble after a wall; contacts are seen at the start of a step and stop the bubble
// at its end. The cells whose colliders the flight switches on are collected too, since the
// snap only looks at those first.
struct FlightForecast {
  engine::Vec2 stop;           // where the bubble stands when it looks for a cell
  std::vector<Square*> cellsOn;  // cells with colliders on besides row 0
  int steps = 0;               // physics steps in the air
};

// The boxes of the bubbles at rest within a circle while the field stands still (one turn's
// planning), in order of their lower edges. A flight step inside the circle whose box is near
// none of them needs no physics query to know it touches nothing.
class RestingBoxes {
 public:
  RestingBoxes(engine::Engine& engine, engine::Vec2 center, float radius);
  // False only when no resting bubble other than `self` can touch `flying`.
  bool mayTouch(const engine::Bounds2D& flying, const Ball* self) const;

 private:
  struct Entry {
    engine::Bounds2D box;
    const Ball* ball;
  };
  engine::Vec2 center_;
  float radius_;
  std::vector<Entry> entries_;
  float tallest_ = 0;
};

struct FlightRequest {
  engine::Vec2 from;          // the bubble's position at launch
  engine::Vec2 aim;           // the point the launch aims at
  engine::Vec2 half{0.325f, 0.325f};  // half the flying bubble's box
  Ball* targetBall = nullptr;  // only this bubble stops it (null: the first one it touches)
  bool touchTheBorder = false;
  bool toCeiling = false;      // the main path ends at the ceiling: bubbles are passed through
  const Ball* self = nullptr;  // the flying bubble itself, never an obstacle
  const RestingBoxes* resting = nullptr;  // the field's bubbles, when the caller gathered them
};

std::optional<FlightForecast> forecastFlight(engine::Engine& engine, const FlightRequest& shot);

// The cell a bubble standing at `stop` settles in, as the snap chooses it: among the free cells
// within 0.1 whose colliders are on (row 0 and `cellsOn`), the highest, and of two at one height
// the farther; else the free cells within a radius that grows by 0.2. An index into the grid's
// cells (`cells` holds their centres), or -1. `filled[i]` tells whether cell i holds a bubble;
// `freeCells` lists the free ones in ascending order (freeCellsOf).
int settleCell(const std::vector<engine::Vec2>& cells, int columns, const std::vector<char>& filled,
               const std::vector<int>& freeCells, engine::Vec2 stop, const std::vector<Square*>& cellsOn);
std::vector<int> freeCellsOf(std::size_t cellCount, const std::vector<char>& filled);

// The request a launch makes from an aim line record, as the launch reads it.
FlightRequest flightFor(engine::Vec2 from, engine::Vec2 aim, const AimRecord& record, bool mainToCeiling);
