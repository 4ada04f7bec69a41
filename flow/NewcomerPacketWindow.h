#pragma once
#include "engine/Component.h"
#include "flow/PacketTexts.h"
#include "flow/Popup.h"

namespace engine {
class Text;
}

// The newcomer packet, the first thing a new player meets when the cash layer is on: $5 without
// a video. Collecting pays it, moves the guidance counter past the first start, and opens the
// cash window, whose flight ends in the how-to-play popup. It has no way out but collecting.
class NewcomerPacketWindow : public engine::Component, public PopupContent {
 public:
  struct Parts {
    PacketTexts texts;
    engine::Text* lbCash = nullptr;        // the usual amount
    engine::Text* lbDoubleCash = nullptr;  // what this packet pays
    engine::GameObject* btnClose = nullptr;
    engine::GameObject* HandTips = nullptr;  // the pointing hand over the collect button
  };
  Parts parts;
  float addCashNum = 0;
  float addDoubleCashNum = 0;

  // Single steps of the guidance counter the packet takes: the player is past the first start.
  static constexpr int kGuideSteps = 9;

  void onEnable() override;
  void OnAnimationFinished() override;

  void doubleGetCash();  // the collect button

 private:
  bool settled_ = false;  // paid (or found paid) for this opening: later taps do nothing
};
