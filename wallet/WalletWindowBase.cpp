#include "wallet/WalletWindowBase.h"

#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "wallet/WalletWindow_TixianButton.h"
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
  return cashOut.send(std::move(order), [window = engine::WeakRef<WalletWindowBase>(this)](const WalletCashOut::Result& r) {
    if (window) window->onAnswer(r);
  });
}

bool WalletWindowBase::needLogin() {
  if (ktGameData::of(engine()).checkHaveLogin()) return false;
  if (windows) windows->show(windows->login);
  return true;
}

void WalletWindowBase::highlight(const std::vector<WalletWindow_TixianButton*>& buttons, int selected) {
  for (WalletWindow_TixianButton* b : buttons)
    if (b) b->setChosen(b->btnID == selected);
}

int WalletWindowBase::firstEligibleTier() {
  // By index: the cards learn their index only when the window first wakes.
  const int tiers = static_cast<int>(tierButtons().size());
  for (int tier = 0; tier < tiers; ++tier)
    if (!paid(tier) && refusal(tier).empty()) return tier;
  return -1;
}
