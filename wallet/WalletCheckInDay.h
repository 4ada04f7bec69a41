#pragma once
#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class Text;
}

// A check-in card beside the second variant's check-in tiers: how many of its days are signed,
// and the button that signs today (on day 2 only after a rewarded video).
class WalletCheckInDay : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    engine::Text* lbDay = nullptr;
    engine::GameObject* BtnSignin = nullptr;
  };
  Parts parts;

  int id = 1;  // 1..3

  // The card's first and last day.
  int firstDay() const;
  int lastDay() const;
  void refresh();
  void Signin();

  void onEnable() override { refresh(); }
};
