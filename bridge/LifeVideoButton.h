#pragma once
#include <memory>

#include "core/CallBack.h"
#include "engine/Component.h"

// The button that offers a life for watching a rewarded video.
class LifeVideoButton : public engine::Component {
 public:
  LifeVideoButton() = default;
  ~LifeVideoButton() override { *alive_ = false; }

  // What a watched video pays; the screen that holds the button fills them in: the purchase
  // confirmation panel, and the lives store's AddLife.
  CallBack<> ShowPurchased;
  CallBack<int> AddLife;

  // The button's handler.
  void addLift();

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
