#pragma once
#include <vector>

#include "wallet/WalletWindowBase.h"

// The second wallet variant (English): check-in tiers 0..S-1, basic tiers S..S+B-1 and
// wallet-level tiers from S+B on, paid through "userCash" with a product number. A cash-out
// here leaves the balance as it is.
class WalletWindowMenu2 : public WalletWindowBase {
 public:
  std::vector<float> Signin_CashOutCash;
  std::vector<CashOutTierButton*> Signin_CashOutButtons;
  std::vector<float> Basic_CashOutCash;
  std::vector<CashOutTierButton*> Basic_CashOutButtons;
  std::vector<float> Work_CashOutCash;
  std::vector<CashOutTierButton*> Work_CashOutButtons;

  // The check-in days the three check-in tiers need.
  static constexpr int day1 = 2, day2 = 5, day3 = 15;

  void btnSwitchData(int tier);
  void updateData() override;
  void btnCashOutEvent() override;
  void SetYm();
  void statCashOut();
  std::string refusal(int tier) override;
  std::vector<CashOutTierButton*> tierButtons() const override { return allButtons(); }
  bool paid(int tier) override;
  bool everAsked(int tier) const override { return tier >= 0 && (tier < S() || tier >= S() + B()); }
  float tierAmount(int tier) override { return amountOf(tier); }
  void Post_CashOut(float amount);

  void awake() override;
  void onEnable() override;
  void onClosed() override;

 protected:
  void onAnswer(const WalletCashOut::Result& result) override;

 private:
  int S() const { return int(Signin_CashOutCash.size()); }
  int B() const { return int(Basic_CashOutCash.size()); }
  std::vector<CashOutTierButton*> allButtons() const;
  float amountOf(int tier) const;
};
