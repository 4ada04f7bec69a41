#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}
class WorkCanvasManager;

// The wallet button of the level scene: opens the work main window (no sound) and names the
// cash-out on offer, $2 once tier 6 was taken, else $0.3.
class WalletButton : public engine::Component {
 public:
  struct Parts {
    WorkCanvasManager* mgr = nullptr;
    engine::Text* label = nullptr;
  };
  Parts parts;

  void onClick();
  void update() override;
};
