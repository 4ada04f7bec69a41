#pragma once
#include <functional>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What the popups ask of the player's lives and gems, until the progress component answers
// them itself.
struct LivesSeam {
  static LivesSeam& of(engine::Engine& engine);
  int Lifes = 5;
  int CapOfLife = 5;
  int Gems = 20;
  std::function<void(int)> SpendLife;
  std::function<void(int)> AddLife;
  std::function<void(engine::GameObject&)> BuyLife;  // the refill button's popup
  std::function<void(int)> OnLevelClicked;
};
