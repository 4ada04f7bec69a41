/*
 * Runs the English wallet variant, whose sign-in, basic and work tiers share one running index.
 * allButtons and amountOf both follow that order, so an index means the same tier for the card,
 * its amount, its paid flag and the order sent. A tap selects a tier through btnSwitchData; the
 * cash-out button then counts the click, asks refusal, and sends the order through Post_CashOut.
 * The answer comes back to onAnswer, which tells the player and refreshes the cards.
 */
#include "wallet/WalletWindowMenu2.h"

#include "core/Analytics.h"
#include "core/CashOutTiers.h"
#include "core/CashText.h"
#include "core/Names.h"
#include "economy/PaidTiers.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/GuidanceMasks.h"
#include "wallet/CashOutTierButton.h"
#include "wallet/CheckInStore.h"
#include "wallet/WalletWindows.h"
#include "work/WalletLevelTip.h"
#include "work/WorkStore.h"

namespace {
constexpr const char* kFailed = "Cash out failed!";
constexpr const char* kAfterNovice03 = "You can cash out after finishing the Novice $0.3";
constexpr const char* kAfterNovice05 = "You can cash out after finishing the Novice $0.5";
constexpr const char* kAfterNovice15 = "You can cash out after finishing the Novice $15";

std::string checkInText(int days) { return "Check in " + std::to_string(days) + (days == 1 ? " day" : " days"); }
}  // namespace

// The order of the three groups sets each card's index in awake, so it must stay the same as in
// amountOf.
std::vector<CashOutTierButton*> WalletWindowMenu2::allButtons() const {
  std::vector<CashOutTierButton*> all = Signin_CashOutButtons;
  all.insert(all.end(), Basic_CashOutButtons.begin(), Basic_CashOutButtons.end());
  all.insert(all.end(), Work_CashOutButtons.begin(), Work_CashOutButtons.end());
  return all;
}

// Turns the running index into a place in one of three lists by taking off the groups before it.
// If S() and B() were both 3, tier 7 would read Work_CashOutCash[1]. A negative result means there
// is no such tier, and callers test for that.
float WalletWindowMenu2::amountOf(int tier) const {
  if (tier < 0) return -1;
  if (tier < S()) return Signin_CashOutCash[tier];
  if (tier < S() + B()) return Basic_CashOutCash[tier - S()];
  if (tier - S() - B() < int(Work_CashOutCash.size())) return Work_CashOutCash[tier - S() - B()];
  return -1;
}

void WalletWindowMenu2::awake() {
  const std::vector<CashOutTierButton*> all = allButtons();
  // The -1 of a missing amount is raised to 0, so that it is not handed to the card as an amount.
  for (int i = 0; i < int(all.size()); ++i)
    if (all[i]) all[i]->init(i, std::max(amountOf(i), 0.f), [this](int t) { btnSwitchData(t); });
}

void WalletWindowMenu2::onEnable() {
  // The callback may run after the window is gone, so it holds the window weakly.
  WalletCashOut::of(engine()).resume([window = engine::WeakRef<WalletWindowBase>(this)](const WalletCashOut::Result&) {
    if (window) window->updateData();
  });
  btnSwitchData(0);
  for (CashOutTierButton* b : allButtons())
    if (b && b->parts.buttonTips) b->parts.buttonTips->setActive(false);
}

void WalletWindowMenu2::onClosed() {
  // The newcomer guidance waits at step 1 for the wallet to close.
  newcomerGuide::walletClosed(engine());
}

void WalletWindowMenu2::btnSwitchData(int tier) {
  const float amount = amountOf(tier);
  // An unknown tier leaves the selection as it was, so id and cashMoney keep belonging together.
  if (amount < 0) return;
  id = tier;
  cashMoney = amount;
  updateData();
}

void WalletWindowMenu2::updateData() {
  if (lbCash) lbCash->text = cashText(engine(), Player::of(engine()).getCash());
  for (CashOutTierButton* b : Work_CashOutButtons)
    if (b && b->parts.levelItem) b->parts.levelItem->updateDate();
  highlight(allButtons(), id);
}

void WalletWindowMenu2::btnCashOutEvent() {
  if (waiting() || needLogin()) return;
  // Counted before the checks, so a click on a tier that is then refused is reported as well.
  SetYm();
  statCashOut();
}

void WalletWindowMenu2::SetYm() {
  namespace ids = names::analytics::wallet;
  // Indexed by tier. The empty place at 3 keeps the later events in position; tier 3 and tiers
  // from 7 on send nothing.
  static constexpr const char* kEvents[] = {ids::kTier0Click, ids::kTier1Click, ids::kTier2Click, nullptr,
                                            ids::kTier4Click, ids::kTier5Click, ids::kTier6Click};
  if (id >= 0 && id < int(std::size(kEvents)) && kEvents[id]) Analytics::of(engine()).send(kEvents[id], "1");
}

bool WalletWindowMenu2::paid(int tier) { return PaidTiers::cashOut(engine()).GetCashOutData(tier) == 1; }

std::string WalletWindowMenu2::refusal(int tier) {
  engine::Engine& e = engine();
  PaidTiers& flags = PaidTiers::cashOut(e);
  CheckInStore& signin = CheckInStore::of(e);
  const float a = amountOf(tier);
  if (a < 0) return kFailed;
  const int today = signin.today();
  const bool signedToday = signin.isPass();
  // The balance is checked before the conditions of each group, so this tip wins when several
  // reasons apply.
  if (Player::of(e).getCash() < a) return "The current balance is insufficient to cash out";
  // Reaching the day is not enough: today's check-in must be done as well.
  if (tier == 0) return signedToday && today >= day1 ? "" : checkInText(day1);
  if (tier == 1) {
    if (flags.GetCashOutData(0) != 1) return kAfterNovice03;
    // Both days are counted in the tip. With day1 = 2 and day2 = 4 it would say "Check in 3 days".
    return signedToday && today >= day2 ? "" : checkInText(day2 - day1 + 1);
  }
  if (tier == 2) {
    // The sign-in tiers go in order, and the tip names the earliest one still unpaid.
    if (flags.GetCashOutData(0) != 1) return kAfterNovice03;
    if (flags.GetCashOutData(1) != 1) return kAfterNovice05;
    return signedToday && today >= day3 ? "" : checkInText(day3 - day2 + 1);
  }
  // A basic tier is never asked for.
  if (tier < S() + B()) return flags.GetCashOutData(1) == 1 ? kAfterNovice15 : kAfterNovice05;
  const int k = tier - S() - B();
  // A work tier without a card counts as needing level 0.
  CashOutTierButton* button = k < int(Work_CashOutButtons.size()) ? Work_CashOutButtons[k] : nullptr;
  const int required = button ? button->requiredLevel() : 0;
  const int level = WorkStore::of(e).getLevel();
  if (level < required)
    return "Required wallet lv." + std::to_string(required) + "(current lv." + std::to_string(level) + ")";
  return k <= S() + B() ? "" : kAfterNovice05;
}

void WalletWindowMenu2::statCashOut() {
  if (const std::string why = refusal(id); !why.empty()) return walletTip(engine(), why);
  Post_CashOut(cashMoney);
}

void WalletWindowMenu2::Post_CashOut(float amount) {
  engine::Engine& e = engine();
  const bool firstWorkTier = id == S() + B();
  if (firstWorkTier) Analytics::of(e).send(names::analytics::wallet::kFirstWorkTierClick, "1");
  CashOutOrder order;
  order.op = names::wire::op::kUserCash;
  // The goods id is worked out from the tier and the index of the first work tier, the same sum
  // that amountOf uses.
  order.body = userCashBody(e, amount, CashOutTiers::goodsId(id, S() + B()));
  order.tier = id;
  order.amount = amount;
  order.label = "Cash out";
  // Cash-outs of this variant are never marked to be taken from the balance.
  order.debit = false;
  request(std::move(order));
}

void WalletWindowMenu2::onAnswer(const WalletCashOut::Result& r) {
  engine::Engine& e = engine();
  switch (r.outcome) {
    case WalletCashOut::Outcome::Paid:
      // Uses the tier stored in the order rather than id, because the player may have selected
      // another card while waiting.
      if (r.order.tier == S() + B()) Analytics::of(e).send(names::analytics::wallet::kFirstWorkTierPaid, "1");
      // A repeat settled by "already paid" tells so in the server's words.
      walletTip(e, r.answer.code == 0 ? "Cash out successfully" : r.answer.msg);
      break;
    case WalletCashOut::Outcome::NoAnswer: walletTip(e, kFailed); break;
    case WalletCashOut::Outcome::Refused:
      if (r.answer.code == -14 || r.answer.code == -15) {
        walletTip(e, r.answer.msg);
      } else if (r.answer.code == -19 && windows) {
        // Reads a count leniently: an answer without an object, a missing key or a value that is
        // not an integer gives 0.
        const auto count = [&](const char* key) {
          auto it = r.answer.data.is_object() ? r.answer.data.find(key) : r.answer.data.end();
          return it != r.answer.data.end() && it->is_number_integer() ? it->get<int>() : 0;
        };
        windows->showVideoTips(count(names::wire::field::kFinish), count(names::wire::field::kNeed));
      } else {
        walletTip(e, kFailed);
      }
      break;
  }
  // Runs for every outcome, so the balance and level tips are current even after a failure.
  updateData();
}
