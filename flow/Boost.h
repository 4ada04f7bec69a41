#pragma once
#include "core/BoostType.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class Text;
}

// One boost button of the level: a tap spends one stored boost of its type, or, with none
// stored, opens the boost shop, where a watched video applies it without touching the count.
// The tick shows while the boost is applied: the aim boost and the extra moves until the level
// ends, the colour ball until that bubble is fired.
class Boost : public engine::Component, public engine::Referable {
 public:
  BoostType boostType = BoostType::ExtraSwitchBallsBoost;
  engine::GameObject* check = nullptr;  // the tick
  engine::Text* lbItemNum = nullptr;    // the stored count ("+" when there is none)

  void onEnable() override;
  void onDisable() override;
  void update() override;

  void OnClickBoost();
  void SetBoost(BoostType type);
  void SpendBoost(BoostType type);
  void DisableCheck();
  void CheckBoost();

 private:
  void showCount();
  int threwSubscription_ = 0;
};
