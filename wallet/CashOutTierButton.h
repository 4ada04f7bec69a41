#pragma once
#include "core/CallBack.h"
#include "engine/Component.h"

namespace engine {
class Text;
}
class WalletLevelTip;

// One cash-out tier of a wallet window: its amount as "$" and the short number form, the
// highlight while it is the selected tier, and a click that selects it.
class CashOutTierButton : public engine::Component {
 public:
  struct Parts {
    engine::GameObject* isChooseBG = nullptr;  // "isChoose", the highlight
    engine::GameObject* cashBox = nullptr;     // "textBox"
    engine::Text* lbCash = nullptr;            // "textBox/lbCash"
    engine::GameObject* quickItem = nullptr;   // "isChoose/QuickItem", hidden when the first variant opens
    engine::GameObject* buttonTips = nullptr;  // "ButtonTips", hidden when the second variant opens
    // The required wallet level of a wallet-level tier, on "isChoose".
    WalletLevelTip* levelItem = nullptr;
  };
  Parts parts;

  int btnID = 0;
  CallBack<int> btncb;

  void init(int id, float amount, CallBack<int> cb);
  void setChosen(bool chosen);
  // The tier's required wallet level (0 when it has none).
  int requiredLevel() const;
  void onClick();
};
