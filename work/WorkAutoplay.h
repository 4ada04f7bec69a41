#pragma once
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What the autoplay player does with the work screens. Between shots, when a job may be started
// or collected, free money is ready or a task waits to be collected, it taps the wallet button
// (at most every 20 s of game time). On the work windows it takes the free money, collects every
// finished job and done task, starts the first job when none runs, takes every offer (the video
// first, the plain amount when the video did not pay) and closes the wallet again.
class WorkAutoplay {
 public:
  explicit WorkAutoplay(engine::Engine& engine) : engine_(engine) {}

  // Whether this popup is the work screen.
  bool owns(const engine::GameObject& popup) const;
  // The work window on top, as a name to wait on ("WorkWindows/MainWindow").
  std::string shownWindow() const;
  // The button to press now; null while only the experience animation shows.
  const engine::GameObject* nextButton() const;
  // The wallet button when the work screens have something to do and were not just visited.
  const engine::GameObject* walletButtonIfDue();

  static constexpr double kRevisitSeconds = 20;

 private:
  engine::Engine& engine_;
  double lastOpen_ = -1e9;
};
