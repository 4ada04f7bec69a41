/*
 * Runs the e-mail cash-out from the choice of a tier to the server's answer. btnSwitchData records
 * the tier and its amount, statCashOut checks them and opens the address window, ConfirmEmail
 * checks the address and the balance before it sends the order, and onAnswer shows the outcome. id
 * and cashMoney are set together and both go into the order, so a change to one needs the same
 * change to the other.
 */
#include "wallet/WalletWindow_ie.h"

#include "core/CashText.h"
#include "core/EmailAddress.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "economy/PaidTiers.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "wallet/CashOutTierButton.h"
#include "wallet/WalletWindows.h"

namespace {
// This variant's own messages, rows of the message table, in the device's language like the rest
// of its texts.
constexpr int kNoBalance = 11;
constexpr int kNoAddress = 14;
constexpr int kAddressTooLong = 15;
constexpr int kNotAnAddress = 16;
constexpr int kFailed = 17;
}  // namespace

// The first fault found decides the message. 30 characters of plain ASCII pass the length test and
// 31 give row 15; size() counts bytes, so an accented letter in UTF-8 takes up more than one of
// the 30.
int WalletWindow_ie::emailFault(const std::string& address) {
  if (address.empty()) return kNoAddress;
  if (address.size() > kMaxEmail) return kAddressTooLong;
  if (!plausibleEmail(address)) return kNotAnAddress;
  return -1;
}

void WalletWindow_ie::awake() {
  // A button past the end of the amounts is set up with 0, and btnSwitchData ignores its number.
  for (int i = 0; i < int(Basic_CashOutButtons.size()); ++i)
    if (Basic_CashOutButtons[i])
      Basic_CashOutButtons[i]->init(i, i < int(Basic_CashOutCash.size()) ? Basic_CashOutCash[i] : 0.f,
                                   [this](int t) { btnSwitchData(t); });
  if (parts.emailInput)
    parts.emailInput->onEndEdit.addListener([this](const std::string& text) { emailText = text; });
}

// Each opening refills the labels, hides both inner windows and goes back to tier 0, so the last
// choice is not kept.
void WalletWindow_ie::onEnable() {
  Texts& language = Texts::of(engine());
  walletText(parts.lbTitle, language.GetUIText(17));
  walletText(parts.lbTopTitle, language.GetUIText(25));
  walletText(parts.lbBalanceCaption, language.GetUIText(26));
  walletText(parts.lbMiddleTitles[0], language.GetUIText(27));
  walletText(parts.lbMiddleTitles[1], language.GetUIText(28));
  walletText(parts.lbButtonTips, language.GetUIText(29));
  walletText(parts.lbCashOutSuccen, language.GetUIText(54));
  for (int i = 0; i < 3; ++i) walletText(parts.EmailTips[i], language.GetUIText(51 + i));
  walletText(parts.SuccenWindow_title, language.GetUIText(51));
  walletText(parts.SuccenWindow_Tips, language.GetUIText(55));
  walletText(parts.SuccenWindow_btnTips, language.GetUIText(56));
  walletShow(parts.EmailTipsWindow, false);
  walletShow(parts.EmailSuccenWindow, false);
  // The answer can come after this window is gone, so the callback holds a weak reference and then
  // does nothing. It just redraws: the success window is not opened for an order left from before.
  WalletCashOut::of(engine()).resume([window = engine::WeakRef<WalletWindowBase>(this)](const WalletCashOut::Result&) {
    if (window) window->updateData();
  });
  btnSwitchData(0);
}

// A tier out of range leaves the earlier choice and its amount standing.
void WalletWindow_ie::btnSwitchData(int tier) {
  if (tier < 0 || tier >= int(Basic_CashOutCash.size())) return;
  id = tier;
  cashMoney = Basic_CashOutCash[tier];
  updateData();
}

void WalletWindow_ie::updateData() {
  if (lbCash) lbCash->text = cashText(engine(), Player::of(engine()).getCash());
  highlight(Basic_CashOutButtons, id);
  // A stored 1 marks a paid tier; its label then takes the place of the cash-out button.
  const bool paid = PaidTiers::email(engine()).GetCashOutData(id) == 1;
  if (parts.lbCashOutSuccen) walletShow(&parts.lbCashOutSuccen->gameObject(), paid);
  walletShow(parts.btnCashOut, !paid);
}

bool WalletWindow_ie::paid(int tier) { return PaidTiers::email(engine()).GetCashOutData(tier) == 1; }

// An empty string means the tier may be asked for. The range test has to come first, because the
// balance test uses the tier as an index.
std::string WalletWindow_ie::refusal(int tier) {
  engine::Engine& e = engine();
  if (tier < 0 || tier >= int(Basic_CashOutCash.size())) return Texts::of(e).GetNewsText(kFailed);
  if (Player::of(e).getCash() < Basic_CashOutCash[tier]) return Texts::of(e).GetNewsText(kNoBalance);
  return "";
}

// Nothing is sent from here. A waiting request or a paid tier ends it silently, and a refusal is
// told before the login check, so a guest without the balance gets the tip first.
void WalletWindow_ie::statCashOut() {
  engine::Engine& e = engine();
  if (waiting() || paid(id)) return;
  if (const std::string why = refusal(id); !why.empty()) return walletTip(e, why);
  // The payout is filed against an account's books: a guest logs in first.
  if (needLogin()) return;
  walletShow(parts.EmailTipsWindow, true);
}

void WalletWindow_ie::ConfirmEmail() {
  engine::Engine& e = engine();
  if (waiting()) return;
  // The field's text, in case the edit has not ended yet.
  if (parts.emailInput) emailText = parts.emailInput->text();
  const Texts& language = Texts::of(e);
  if (const int fault = emailFault(emailText); fault >= 0) return walletTip(e, language.GetNewsText(fault));
  // The balance may have changed while the e-mail window was open.
  if (Player::of(e).getCash() < cashMoney) return walletTip(e, language.GetNewsText(kNoBalance));
  // The order takes its own copies of tier and amount, so choosing another tier afterwards does
  // not change what was asked.
  CashOutOrder order;
  order.op = names::wire::op::kUserEmail;
  order.body = userEmailBody(e, cashMoney, emailText);
  order.flags = CashOutOrder::Flags::Email;
  order.tier = id;
  order.amount = cashMoney;
  order.label = "Cash out";
  order.debit = true;
  request(std::move(order));
}

void WalletWindow_ie::onAnswer(const WalletCashOut::Result& r) {
  engine::Engine& e = engine();
  // A paid answer closes the address window. After a refusal or no answer it stays open, so the
  // player can correct the address or try again; the server's own message is preferred where it
  // sent one.
  switch (r.outcome) {
    case WalletCashOut::Outcome::Paid:
      walletShow(parts.EmailTipsWindow, false);
      OpenSuccenWindow();
      break;
    case WalletCashOut::Outcome::NoAnswer: walletTip(e, Texts::of(e).GetNewsText(kFailed)); break;
    case WalletCashOut::Outcome::Refused:
      walletTip(e, r.answer.msg.empty() ? Texts::of(e).GetNewsText(kFailed) : r.answer.msg);
      break;
  }
  updateData();
}

void WalletWindow_ie::OpenSuccenWindow() { walletShow(parts.EmailSuccenWindow, true); }
void WalletWindow_ie::CloseSuccenWindow() { walletShow(parts.EmailSuccenWindow, false); }
void WalletWindow_ie::CloseEmailTipsWindow() { walletShow(parts.EmailTipsWindow, false); }
