#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Text;
class Animator;
}  // namespace engine

// A HUD read-out: every frame its label shows the value that its object's name asks for
// ("Moves", "Score" or "Scores", "Level", "Target", "Lifes", "Gems", "PriceRefill",
// "FailedExtraMoves"). The moves label turns red and pulses, with the alert sound, while five
// moves or fewer are left in play.
class HudReadout : public engine::Component {
 public:
  engine::Text* label = nullptr;  // the text on the same object, found when it starts
  bool dispMsg = false;           // a cubs read-out on a level without cubs
  std::string alertState = "Alert";  // the state of the object's animator that pulses

  // The label of a boost button: its stock, or "+" when there is none.
  static std::string GetPlus(int boostCount);

  void start() override;
  void update() override;

 private:
  void showMoves();
  void showDesignMessage();

  engine::Color normal_;
  engine::GameObject* message_ = nullptr;
};
