#pragma once
#include <vector>

#include "wallet/WalletWindowBase.h"

// The first wallet variant: a daily tier (0), two newcomer tiers (1, 2), wallet-level tiers
// (3 to n-3) and two last tiers, paid through "gameCash"; its messages are Chinese. While the
// work system is on its amounts are SP_CashOutCash, else CashOutCash.
class WalletWindowMenu : public WalletWindowBase {
 public:
  std::vector<CashOutTierButton*> CashOutButtons;
  std::vector<float> CashOutCash;
  std::vector<float> SP_CashOutCash;

  void btnSwitchData(int tier);
  void updateData() override;
  void btnCashOutEvent() override;
  void statCashOut();
  std::string refusal(int tier) override;
  std::vector<CashOutTierButton*> tierButtons() const override { return CashOutButtons; }
  bool paid(int tier) override;
  float tierAmount(int tier) override;

  void awake() override;
  void onEnable() override;
  void onClosed() override;

 protected:
  void onAnswer(const WalletCashOut::Result& result) override;

 private:
  const std::vector<float>& amounts();
  int tierCount() { return static_cast<int>(CashOutButtons.size()); }
};
