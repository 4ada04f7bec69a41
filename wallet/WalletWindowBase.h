#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "wallet/CashOutOrder.h"
#include "wallet/WalletCashOut.h"

namespace engine {
class Text;
}
class WalletWindows;
class CashOutTierButton;

// What the three wallet variants share: the selected tier and its amount, the balance label,
// the windows they open, and the one cash-out request they may have in flight.
class WalletWindowBase : public engine::Component, public engine::Referable {
 public:
  WalletWindows* windows = nullptr;
  engine::Text* lbCash = nullptr;

  int id = 0;            // the selected tier
  float cashMoney = 0;   // its amount

  void OpenWalletDataListWindow();
  void OpenWalletExplainWindow();
  void Close();
  // Whether a request of this wallet is waiting for its answer (its button does nothing then).
  bool waiting() const;

  virtual void updateData() = 0;
  // Why the tier cannot be cashed out now, as the tip the player gets, or "" when it can be
  // asked for. Changes nothing.
  virtual std::string refusal(int tier) = 0;
  // The first tier that is not paid and can be asked for now; -1 when there is none.
  int firstEligibleTier();
  // The tier cards, in tier order.
  virtual std::vector<CashOutTierButton*> tierButtons() const = 0;
  virtual bool paid(int tier) = 0;
  // Whether the tier can ever be asked for (some are shown and never paid).
  virtual bool everAsked(int tier) const { return tier >= 0; }
  // The tier's amount in dollars as its card shows it; negative for no such tier.
  virtual float tierAmount(int tier) = 0;
  // What the variant does when the player closes it.
  virtual void onClosed() {}
  virtual void btnCashOutEvent() = 0;

 protected:
  // Sends the order; the answer comes to onAnswer while the window exists (the order is
  // settled either way). False when a request is in flight.
  bool request(CashOutOrder order);
  virtual void onAnswer(const WalletCashOut::Result& result) = 0;
  // Opens the login prompt when the player has no account; true when it did.
  bool needLogin();
  static void highlight(const std::vector<CashOutTierButton*>& buttons, int selected);
};
