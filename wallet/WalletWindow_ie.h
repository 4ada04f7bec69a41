#pragma once
#include <string>
#include <vector>

#include "wallet/WalletWindowBase.h"

namespace engine {
class InputField;
}

// The e-mail wallet variant: basic tiers paid to an e-mail address the player types, through
// "userEmail". The address is checked before anything is sent, and the amount leaves the
// balance (with its history entry) only when the server took the request.
class WalletWindow_ie : public WalletWindowBase {
 public:
  // The longest address the payout form takes.
  static constexpr std::size_t kMaxEmail = 30;

  struct Parts {
    engine::GameObject* EmailTipsWindow = nullptr;
    engine::Text* EmailTips[3] = {};
    engine::GameObject* EmailSuccenWindow = nullptr;
    engine::Text* SuccenWindow_title = nullptr;
    engine::Text* SuccenWindow_Tips = nullptr;
    engine::Text* SuccenWindow_btnTips = nullptr;
    engine::GameObject* btnCashOut = nullptr;
    engine::Text* lbCashOutSuccen = nullptr;
    engine::InputField* emailInput = nullptr;
    engine::Text* lbTitle = nullptr;
    engine::Text* lbTopTitle = nullptr;
    engine::Text* lbBalanceCaption = nullptr;
    engine::Text* lbMiddleTitles[2] = {};
    engine::Text* lbButtonTips = nullptr;
  };
  Parts parts;

  std::vector<float> Basic_CashOutCash;
  std::vector<CashOutTierButton*> Basic_CashOutButtons;
  std::string emailText;

  void btnSwitchData(int tier);
  void updateData() override;
  void btnCashOutEvent() override { statCashOut(); }
  void statCashOut();
  std::string refusal(int tier) override;
  std::vector<CashOutTierButton*> tierButtons() const override { return Basic_CashOutButtons; }
  bool paid(int tier) override;
  float tierAmount(int tier) override {
    return tier >= 0 && tier < int(Basic_CashOutCash.size()) ? Basic_CashOutCash[tier] : -1.f;
  }
  void ConfirmEmail();
  void OpenSuccenWindow();
  void CloseSuccenWindow();
  void CloseEmailTipsWindow();

  // Why an address cannot be sent, as the row of the message table that tells the player, or
  // -1 when it can.
  static int emailFault(const std::string& address);

  void awake() override;
  void onEnable() override;

 protected:
  void onAnswer(const WalletCashOut::Result& result) override;
};
