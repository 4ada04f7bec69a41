#pragma once
#include <array>

#include "engine/Component.h"

namespace engine {
class Engine;
}

// Asks for a rating: five stars send the player to the store page, fewer to the feedback
// e-mail, both through the host; then the prompt never comes again.
class RateUsWindow : public engine::Component {
 public:
  int starNum = 5;
  std::array<engine::GameObject*, 5> StarList{};  // the filled star marks, in order

  void onEnable() override;
  void switchData();
  void InputStar(int num);
  void gotoRate();
  void CloseWindow();  // the close button: the prompt is answered
};

// A prompt that is due and not answered yet. A cash window that closes at a level's end is
// followed by the next level's scene, which would take the window with it: the new scene
// opens it again.
struct RatePrompt {
  static RatePrompt& of(engine::Engine& engine);
  bool due = false;
};

// Called each time the cash window closes: counts the closing and opens the rate-us window
// when the prompt is due. True when it is due.
bool afterCashWindowClosed(engine::Engine& engine);
