#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class Text;
}

// One friendship cash-out tier of the share window: a level and a whole-yuan amount. Pressed
// at the level or above, it sends the signed "gameCash" of amount × 100 cents; the server pays
// a tier once per account and answers a repeat with its refusal, which shows as a tip. The tier
// does not change the in-game balance; a paid one is written to the wallet history.
class FriendshipCashOutTier : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    engine::Text* lbLevel = nullptr;
    engine::Text* lbCashOut = nullptr;
  } parts;

  int cashOutLevel = 0;
  int cashOutNum = 0;

  void InitData(int level, int num);
  void btnCashOutEvent();
  void statCashOut();
  void Post_Cash();

  static constexpr const char* HistoryType = "任务提现";
 private:
  void answer(const std::string& text);
};
