#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

// The newcomer progress tip of a newcomer tier ("提现进度 3/35"); a tap opens the newcomer
// gift window.
class QuickCashOutTip : public engine::Component {
 public:
  struct Parts {
    engine::Text* lbTips = nullptr;
  };
  Parts parts;
  int id = 1;

  void onEnable() override;
  void OpenNewPlayerWindow();
};

// The next-day tip of the daily tier: come back tomorrow (shown while logged in on a mission
// day) and turn notifications on (shown while they are on, checked every frame).
class QuickCashOutTipNextDay : public engine::Component {
 public:
  struct Parts {
    engine::GameObject* mission1 = nullptr;
    engine::GameObject* mission2 = nullptr;
  };
  Parts parts;

  void onEnable() override;
  void update() override;
  void gotoOpenNotice();
  void gotoWalletWindow();
};
