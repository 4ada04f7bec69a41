#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}
class WorkCanvasManager;

// The wallet button of the level scene: opens the work main window (no sound) and names the
// wallet's next cash-out with its condition.
class WalletButton : public engine::Component {
 public:
  struct Parts {
    WorkCanvasManager* mgr = nullptr;
    engine::Text* label = nullptr;
  };
  Parts parts;
  static constexpr int kAmountSize = 22;
  static constexpr int kConditionSize = 16;

  void onClick();
  void update() override;
};
