/*
 * Carries the steps the wallet variants share: opening side windows, closing, asking for login and
 * sending a cash-out. A variant builds the order and passes it to request, and the result comes
 * back through its onAnswer.
 */
#include "wallet/WalletWindowBase.h"

#include "economy/Player.h"
#include "engine/Engine.h"
#include "wallet/CashOutTierButton.h"
#include "wallet/WalletWindows.h"

void WalletWindowBase::OpenWalletDataListWindow() {
  if (windows) windows->show(windows->history);
}

void WalletWindowBase::OpenWalletExplainWindow() {
  if (windows) windows->show(windows->explain);
}

void WalletWindowBase::Close() {
  if (windows) windows->hide(&gameObject());
  onClosed();
}

bool WalletWindowBase::waiting() const { return WalletCashOut::of(engine()).busy(); }

bool WalletWindowBase::request(CashOutOrder order) {
  WalletCashOut& cashOut = WalletCashOut::of(engine());
  // The answer may come after the window is destroyed, so the callback holds it weakly and then
  // does nothing.
  return cashOut.send(std::move(order), [window = engine::WeakRef<WalletWindowBase>(this)](const WalletCashOut::Result& r) {
    if (window) window->onAnswer(r);
  });
}

bool WalletWindowBase::needLogin() {
  if (Player::of(engine()).checkHaveLogin()) return false;
  if (windows) windows->show(windows->login);
  return true;
}

void WalletWindowBase::highlight(const std::vector<CashOutTierButton*>& buttons, int selected) {
  for (CashOutTierButton* b : buttons)
    if (b) b->setChosen(b->btnID == selected);
}

int WalletWindowBase::firstEligibleTier() {
  // By index: the cards learn their index only when the window first wakes.
  const int tiers = static_cast<int>(tierButtons().size());
  // Relies on refusal changing nothing, as it may be called for every tier.
  for (int tier = 0; tier < tiers; ++tier)
    if (!paid(tier) && refusal(tier).empty()) return tier;
  return -1;
}
