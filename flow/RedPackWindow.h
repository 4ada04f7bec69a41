#pragma once
#include "core/RedPackRequest.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "flow/PacketTexts.h"
#include "flow/Popup.h"

namespace engine {
class Text;
}

// The red-packet window: shows the oldest queued packet with a fresh amount; collecting it
// (by video for most kinds) pays it and opens the cash window; closing it pays nothing. Either
// way the next queued packet follows, and after the last one the level flow goes on.
class RedPackWindow : public engine::Component, public engine::Referable, public PopupContent {
 public:
  struct Parts {
    PacketTexts texts;
    engine::Text* lbDoubleCash = nullptr;
    engine::GameObject* btnClose = nullptr;
    engine::GameObject* basicTips = nullptr;
    engine::GameObject* HandTips = nullptr;  // the pointing hand over the collect button
  };
  Parts parts;
  float addCashNum = 0;
  float addDoubleCashNum = 0;
  RedPackRequest ORPWD;

  void onEnable() override;
  void OnAnimationFinished() override;

  void doubleGetCash();  // the collect button
  void baseGetCash();    // the close button
  void closeMenu();
  // Whether it shows a packet of this kind that is neither paid nor closed yet.
  bool showing(const std::string& kind) const;

 private:
  void pay();
  bool settled_ = false;  // paid or closed for this packet: later taps and answers do nothing
  bool empty_ = false;    // opened with nothing queued
};
