#pragma once
#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The mini wallet of the top bar: the balance, the wallet's next cash-out with a bar of how far
// the balance has come toward it and what else it waits on, and the way into the full wallet.
class MiniWalletWindow : public engine::Component {
 public:
  struct Parts {
    engine::Text* lbCash = nullptr;      // "$" and the balance
    engine::GameObject* tierBox = nullptr;  // the tier's line and bar; hidden without a tier
    engine::Text* lbTier = nullptr;      // the tier's amount
    engine::Image* barTier = nullptr;    // the balance toward it
    engine::Text* lbProgress = nullptr;  // balance / tier, or what else it waits on
    engine::Text* lbWallet = nullptr;    // the wallet button's label
  };
  Parts parts;

  void onEnable() override;
  void update() override;
  void gotoWallet();  // opens the full wallet in its place
  void CloseWindow();

 private:
  void refresh();
  float shownCash_ = -1;
};
