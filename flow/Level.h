#pragma once
#include <array>

#include "engine/Component.h"

namespace engine {
class Text;
}

// A button of a level list: locked until the level before it was won, then numbered; it
// shows the stars stored for its own level. Choosing it goes to PlayerProgress.OnLevelClicked.
class Level : public engine::Component {
 public:
  int number = 1;
  engine::Text* label = nullptr;
  engine::GameObject* lockimage = nullptr;  // shown while the level is locked
  std::array<engine::GameObject*, 3> stars{};  // the children "Star1" … "Star3"

  // Whether the player may choose the level: level 1 always; another once the level before it
  // has a stored score, or once the shown level counter has reached it (the levels past the
  // last level file share one file, and so one score).
  bool unlocked() const;
  // Whether level `number` of the list is open to the engine's player.
  static bool isUnlocked(engine::Engine& engine, int number);
  void StartLevel();

  void start() override;
};
