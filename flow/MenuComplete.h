#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "flow/Popup.h"

namespace engine {
class Text;
}

// The score popup: once open, the earned stars appear one by one while the score counts up.
class MenuComplete : public engine::Component, public PopupContent {
 public:
  std::array<engine::GameObject*, 3> stars{};
  engine::Text* score = nullptr;

  void onEnable() override;
  void OnAnimationFinished() override;

 private:
  engine::Routine showStars(int count);
  engine::Routine countScore(int total);
};
