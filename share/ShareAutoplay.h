#pragma once
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What the autoplay player does with the newcomer guidance and the share canvas. A guidance
// mask is answered first: its target is the one control that takes a touch. Between shots it
// opens the share window once a run (after a minute of play) and the cross-promotion panel once
// (after two): on the main window it looks at the friends list, then closes; on the panel it
// lets the carousel turn, presses download once and closes; news and list windows are closed.
class ShareAutoplay {
 public:
  explicit ShareAutoplay(engine::Engine& engine) : engine_(engine) {}

  // The guidance mask's target while a mask shows; null otherwise.
  const engine::GameObject* guidedButton() const;
  // Whether this popup is the share canvas.
  bool owns(const engine::GameObject& popup) const;
  // The share window on top, as a name to wait on ("ShareWindows/MainWindow").
  std::string shownWindow() const;
  // The button to press now on the share windows; null to wait.
  const engine::GameObject* nextButton();
  // An icon of the share canvas when its once-a-run visit is due.
  const engine::GameObject* iconIfDue();

  static constexpr double kShareAfter = 60, kGamesAfter = 120, kCarouselWatch = 6;

 private:
  engine::Engine& engine_;
  bool shareVisited_ = false, gamesVisited_ = false;
  bool listSeen_ = false, downloaded_ = false;
  double panelSince_ = -1;
};
