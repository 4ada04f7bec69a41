#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What the autoplay player does with the timed bonus. Between shots, when a use is left and the
// wait is over, it opens the bonus window (at most every 20 s of game time). On the window it
// presses the big button: once to start by video, then as fast as it can while the taps count;
// a press after the game (or one too soon) closes the window again, and so does its close
// button once the starting video failed. The cash window the bonus may open is answered like
// any other popup.
class TimedBonusAutoplay {
 public:
  explicit TimedBonusAutoplay(engine::Engine& engine) : engine_(engine) {}

  // Whether this popup is the bonus window.
  bool owns(const engine::GameObject& popup) const;
  // Taps count now: press without the usual settling.
  bool tapping() const;
  // The countdown runs: nothing to press.
  bool counting() const;
  // The big button.
  const engine::GameObject* button() const;
  // Outside a tapping game: the big button, or the close button when the video failed lately or
  // a game of too few taps ended.
  const engine::GameObject* idleButton() const;
  // The top bar's bonus button when the bonus is offered and was not just visited; null otherwise.
  const engine::GameObject* buttonIfDue();

  static constexpr double kRevisitSeconds = 20;

 private:
  engine::Engine& engine_;
  double lastOpen_ = -1e9;
};
