#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

// The newcomer's red packet, shown once when a fresh player first reaches a level: $5 without
// a video, then the cash window and, after it, the tutorial.
class newPlayer_RedPackWindow : public engine::Component {
 public:
  struct Parts {
    engine::Text* lbTitle = nullptr;
    engine::Text* lbTips = nullptr;
    engine::Text* lbVideoTips = nullptr;
    engine::Text* lbCollect = nullptr;
    engine::Text* lbClose = nullptr;
    engine::Text* lbCash = nullptr;
    engine::Text* lbDoubleCash = nullptr;
    engine::GameObject* btnClose = nullptr;
    engine::GameObject* HandTips = nullptr;
  };
  static constexpr const char* kHistoryLabel = "interactiveWalletData";
  static constexpr int kGuideSteps = 9;

  Parts parts;
  float addCashNum = 1;
  float addDoubleCashNum = 5;

  void onEnable() override;
  void doubleGetCash();  // the collect button

 private:
  bool paid_ = false;
};
