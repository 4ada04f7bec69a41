#pragma once
#include <array>

#include "engine/Component.h"

namespace engine {
class Engine;
}

// Asks for a rating: five stars send the player to the store page, fewer to the feedback
// e-mail, both through the host; then the prompt never comes again.
class rateUsWindow : public engine::Component {
 public:
  int starNum = 5;
  std::array<engine::GameObject*, 5> StarList{};  // the filled star marks, in order

  void onEnable() override;
  void switchData();
  void InputStar(int num);
  void gotoRate();
};

// Called each time the cash window closes: counts the closing and opens the rate-us window
// when the prompt is due. True when it opened.
bool afterCashWindowClosed(engine::Engine& engine);
