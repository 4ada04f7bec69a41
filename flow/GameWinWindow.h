#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "flow/PacketTexts.h"
#include "flow/Popup.h"

namespace engine {
class Text;
}

// The level-end red packet, the content of the win popup: an amount offered for watching a
// video, the stars of the level, and a close button that shows after 3 s and goes on to the
// next level without the packet.
class GameWinWindow : public engine::Component, public engine::Referable, public PopupContent {
 public:
  struct Parts {
    std::array<engine::GameObject*, 3> stars{};  // the earned-star pictures over their slots
    PacketTexts texts;
    engine::Text* lbCash = nullptr;
    engine::Text* lbDoubleCash = nullptr;
    engine::GameObject* btnClose = nullptr;
  };
  Parts parts;
  float addCashNum = 0;
  float addDoubleCashNum = 0;

  void onEnable() override;
  void OnAnimationFinished() override;

  void doubleGetCash();  // the collect button
  void baseGetCash();    // the close button
  void GoToMap();

 private:
  engine::Routine showStars(int count);
  void pay();
  bool settled_ = false;  // paid or left for this opening: later taps and answers do nothing
};
