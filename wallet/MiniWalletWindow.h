#pragma once
#include <optional>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class WalletWindowBase;

// The mini wallet of the top bar: the balance, the nearest cash-out tier with a bar of how far
// the balance has come toward it, and the way into the full wallet.
class MiniWalletWindow : public engine::Component {
 public:
  struct Parts {
    engine::Text* lbCash = nullptr;      // "$" and the balance
    engine::GameObject* tierBox = nullptr;  // the tier's line and bar; hidden without a tier
    engine::Text* lbTier = nullptr;      // the tier's amount
    engine::Image* barTier = nullptr;    // the balance toward it
    engine::Text* lbProgress = nullptr;  // balance / tier, or how much is left to go
    engine::Text* lbWallet = nullptr;    // the wallet button's label
  };
  Parts parts;

  // The tier shown: the first one that can be cashed out now, else the cheapest unpaid one
  // above the balance, else the cheapest unpaid one. None without a wallet or unpaid tiers.
  struct Tier {
    float amount = 0;
    bool ready = false;  // can be asked for now
  };
  static std::optional<Tier> nearestTier(engine::Engine& engine);

  void onEnable() override;
  void update() override;
  void gotoWallet();  // opens the full wallet in its place
  void CloseWindow();

 private:
  void refresh();
  float shownCash_ = -1;
};
