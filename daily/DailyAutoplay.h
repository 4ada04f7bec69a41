#pragma once
#include <map>
#include <set>
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What the autoplay player does with the daily windows. Between shots, when the sign-in is
// open today, a newcomer mission waits to be claimed or the wheel has a ticket or a progress
// box to open, it opens that window (at most every 20 s of game time). There it signs in
// (both kinds), claims every finished mission and watches the mission videos, spins while
// tickets last and opens every claimable box, then closes the window. Each button is pressed
// once per opening, so a video that did not pay is not asked for again and again; a window
// whose visit changed nothing (its video cannot play) waits twice as long for the next, up to
// about ten minutes, so it takes no time from the other windows and the level.
class DailyAutoplay {
 public:
  explicit DailyAutoplay(engine::Engine& engine) : engine_(engine) {}

  // Whether this popup is one of the daily windows.
  bool owns(const engine::GameObject& popup) const;
  // The button to press now on that window; null while the wheel turns. A new window on top
  // starts a new opening.
  const engine::GameObject* nextButton(const engine::GameObject& popup);
  // The top bar's button of a daily window with something to collect (at most every 20 s of
  // game time); null when none is due.
  const engine::GameObject* buttonIfDue();

  static constexpr double kRevisitSeconds = 20;
  static constexpr double kLongestWait = 640;

 private:
  // The visits of one window: what its feature's state was when it opened last, and when it
  // may open again.
  struct Visits {
    std::string state;
    double wait = kRevisitSeconds;
    double next = -1e9;
  };
  const engine::GameObject* once(const engine::GameObject& popup, const std::string& path);
  // Whether the window's button may be pressed now; when so, its visit is counted.
  bool mayVisit(const std::string& button, const std::string& state, double now);
  std::map<std::string, Visits> visits_;
  engine::Engine& engine_;
  const engine::GameObject* opening_ = nullptr;
  std::set<std::string> pressed_;
  double lastOpen_ = -1e9;
};
