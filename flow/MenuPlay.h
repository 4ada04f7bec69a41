#pragma once
#include <array>

#include "engine/Component.h"
#include "flow/Popup.h"

namespace engine {
class Text;
}

// The pre-level popup: the chosen level's number, its cub target, and its stored stars once
// the popup has opened. Closing it returns to the level list (the map state).
class MenuPlay : public engine::Component, public PopupContent {
 public:
  struct Parts {
    std::array<engine::GameObject*, 3> stars{};  // the earned-star pictures over their slots
    engine::Text* label = nullptr;               // "done/total" of a cub target
    engine::Text* title = nullptr;               // the level as the player knows it
    engine::GameObject* targetIcon = nullptr;    // shown with the cub count
  };
  Parts parts;

  void onEnable() override;
  void onDisable() override;
  void OnAnimationFinished() override;
};
