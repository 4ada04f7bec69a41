#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
class FlyingRedPack;

// The cash window after a payment: what was paid and the balance; its collect button sends
// 20 red packets flying up to the top bar's cash label, and their arrival closes it and lets
// the level flow go on (after a paid level end: the next level).
class CashWindow : public engine::Component {
 public:
  struct Parts {
    engine::Text* lbTitle = nullptr;
    engine::Text* lbTopCashNum = nullptr;
    engine::Image* Topuser_Head = nullptr;
    engine::Text* TopuserName = nullptr;
    engine::Text* lbCashNum = nullptr;
    engine::Text* lbRedPackNum = nullptr;
    engine::Text* lbCashNumTips = nullptr;
    engine::Text* lbRedPackNumTip = nullptr;
    engine::GameObject* topTips = nullptr;
    engine::Transform* redPackObj = nullptr;  // where the packets gather
    engine::GameObject* tipsBg = nullptr;
    engine::Image* background = nullptr;       // the window's own background
    engine::Transform* labelPlace = nullptr;  // where the top bar's cash label sits
  };
  Parts parts;
  static constexpr int kPackets = 20;
  std::vector<engine::WeakRef<FlyingRedPack>> redPackList;

  void onEnable() override;
  void CloseWindow();  // the collect button

  // Where the packets fly: the top bar's cash label, or its place while there is no top bar.
  engine::Vec2 epObj() const;

 private:
  engine::Routine flyPackets();
  void hideMySelf();
  bool collecting_ = false;  // the packets are flying: further taps do nothing
  bool backgroundCleared_ = false;
  engine::Color backgroundColor_;
};
