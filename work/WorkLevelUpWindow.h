#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}
class WorkCanvasManager;

// The level-up window: the level left and the level reached, and the cash-out this level
// unlocks, or how many more levels until the next one does.
class WorkLevelUpWindow : public engine::Component {
 public:
  struct Parts {
    WorkCanvasManager* mgr = nullptr;
    engine::Text* lbOldLevel = nullptr;
    engine::Text* lbNewLevel = nullptr;
    engine::GameObject* nowLevelPanel = nullptr;  // this level unlocks a cash-out
    engine::Text* lbNowCash = nullptr;
    engine::GameObject* nextLevelPanel = nullptr;  // a later level does
    engine::Text* lbNextLevelNum = nullptr;        // levels still to go
    engine::Text* lbNextCash = nullptr;
  };
  Parts parts;

  void gotoMainWindow();
  void onEnable() override;
};
