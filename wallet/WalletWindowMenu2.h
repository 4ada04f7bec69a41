#pragma once
#include <vector>

#include "wallet/WalletWindowBase.h"

// The second wallet variant (English): check-in tiers 0..S-1, basic tiers S..S+B-1 and
// wallet-level tiers from S+B on, paid through "userCash" with a product number. A cash-out
// here leaves the balance as it is.
class WalletWindowMenu2 : public WalletWindowBase {
 public:
  std::vector<float> Signin_TixianCash;
  std::vector<WalletWindow_TixianButton*> Signin_TixianButtons;
  std::vector<float> Basic_TixianCash;
  std::vector<WalletWindow_TixianButton*> Basic_TixianButtons;
  std::vector<float> Work_TixianCash;
  std::vector<WalletWindow_TixianButton*> Work_TixianButtons;

  // The check-in days the three check-in tiers need.
  static constexpr int day1 = 2, day2 = 5, day3 = 15;

  void btnSwitchData(int tier);
  void updateData() override;
  void btnTixianEvent() override;
  void SetYm();
  void statTixian();
  std::string refusal(int tier) override;
  std::vector<WalletWindow_TixianButton*> tierButtons() const override { return allButtons(); }
  bool paid(int tier) override;
  float tierAmount(int tier) override { return amountOf(tier); }
  void Post_Tixian(float amount);

  void awake() override;
  void onEnable() override;
  void onClosed() override;

 protected:
  void onAnswer(const WalletCashOut::Result& result) override;

 private:
  int S() const { return int(Signin_TixianCash.size()); }
  int B() const { return int(Basic_TixianCash.size()); }
  std::vector<WalletWindow_TixianButton*> allButtons() const;
  float amountOf(int tier) const;
};
