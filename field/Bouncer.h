#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// Moves a launcher bubble between the boxes, and keeps the cell offset of a field bubble.
class Bouncer : public engine::Component {
 public:
  bool startBounce = false;
  double startTime = 0;
  engine::Vec2 tempPosition, targetPrepare;
  float offset = 0;
  bool isPaused = false;
  float gameOverBorder = 0;

  static constexpr float kMoveSeconds = 0.3f;

  // Moves to `position` in 0.3 s; the bubble is ready to fire on arrival.
  void bounceToCatapult(engine::Vec2 position);
  // Moves to `position` in 0.3 s without becoming ready (the swap's other half).
  void bounceTo(engine::Vec2 position);
  void newBall();

  void start() override;
  void update() override;

 private:
  engine::Routine move(engine::Vec2 to, bool ready);
  engine::RoutineId moving_ = 0;
};
