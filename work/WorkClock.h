#pragma once
#include <optional>

#include "engine/Clock.h"

namespace engine {
class Engine;
}

// The work clock. While the work canvas runs, it counts the free-money wait and the job in
// progress down and today's play time up, frame by frame; when it starts again, it makes up
// for the time it did not run (the game closed or paused, or the change to the next level
// scene). While it runs, every save of the work record also stamps the moment
// (names::stores::kWorkClock), so each second is counted once, also after a crash. One per engine.
class WorkClock {
 public:
  static WorkClock& of(engine::Engine& engine);
  explicit WorkClock(engine::Engine& engine) : engine_(engine) {}

  // Makes up for the seconds since the clock last ran, then runs. A clock that reads the same
  // or an earlier time than then (set back) makes up nothing: no wait or job is cut short.
  void start();
  // Saves with the moment, then stops.
  void stop();
  // One frame of dt seconds; nothing while stopped.
  void tick(float dt);
  bool running() const { return running_; }
  // Seconds the last start made up for.
  double lastCatchUp() const { return lastCatchUp_; }

 private:
  std::optional<engine::Clock::time_point> storedStamp() const;

  engine::Engine& engine_;
  bool running_ = false;
  std::optional<engine::Clock::time_point> stoppedAt_;  // in this run, to the nanosecond
  double lastCatchUp_ = 0;
};
