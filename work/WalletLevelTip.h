#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

// The level tip of one wallet-level cash-out tier in the wallet window: while the work system
// is on and the wallet level is below the tier's `level`, it says which level the tier needs;
// its button leads to the work main window. Hidden during the first newcomer guidance steps.
class WalletLevelTip : public engine::Component {
 public:
  struct Parts {
    engine::GameObject* TipsBoxs = nullptr;
    engine::Text* lbLevel = nullptr;
  };
  Parts parts;

  int level = 0;  // the wallet level the tier needs; set with the wallet window's layout

  // Refreshes the tip; the wallet window calls it with each refresh of its tiers.
  void updateDate();
  // The tip's button: the wallet window gives way to the work main window.
  void GotoWk_MainWindow();

  void onEnable() override { updateDate(); }
};
