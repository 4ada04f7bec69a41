/*
 * Runs the Chinese wallet variant: selecting a tier, checking it, sending the order and telling
 * the player the result. A tap on a card goes through btnSwitchData, which sets the tier and its
 * amount together; the cash-out button then leads through statCashOut and refusal to request, and
 * the answer ends in onAnswer. Paid flags, balance, work level and newcomer progress are read
 * afresh from their stores, so updateData can be called at any time to bring the cards up to date.
 */
#include "daily/NewcomerMissions.h"
#include "wallet/WalletWindowMenu.h"

#include "core/Analytics.h"
#include "core/CashText.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "economy/PaidTiers.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/GuidanceMasks.h"
#include "wallet/CashOutTierButton.h"
#include "wallet/WalletWindows.h"
#include "work/WalletLevelTip.h"
#include "work/WorkStore.h"

namespace {
constexpr const char* kFailed = "提现失败！";
}

const std::vector<float>& WalletWindowMenu::amounts() {
  // The work amounts are used only if there is exactly one for each card. With 9 cards and 8 work
  // amounts the ordinary list is used, even while the work system is on.
  return WorkStore::of(engine()).isOpen && SP_CashOutCash.size() == CashOutButtons.size() ? SP_CashOutCash : CashOutCash;
}

float WalletWindowMenu::tierAmount(int tier) {
  const std::vector<float>& list = amounts();
  return tier >= 0 && tier < int(list.size()) ? list[tier] : -1.f;
}

void WalletWindowMenu::awake() {
  const std::vector<float>& list = amounts();
  // A card without an amount still gets its index, with amount 0, so that its taps and paid flag
  // refer to the right tier.
  for (int i = 0; i < tierCount(); ++i)
    if (CashOutButtons[i]) CashOutButtons[i]->init(i, i < int(list.size()) ? list[i] : 0.f, [this](int t) { btnSwitchData(t); });
}

void WalletWindowMenu::onEnable() {
  // An order left from before may still be settled here, and its result can change the paid flags
  // and the balance, so the cards are refreshed.
  WalletCashOut::of(engine()).resume([window = engine::WeakRef<WalletWindowBase>(this)](const WalletCashOut::Result&) {
    if (window) window->updateData();
  });
  // The window opens on the first wallet-level tier.
  btnSwitchData(3);
  for (CashOutTierButton* b : CashOutButtons)
    if (b && b->parts.quickItem) b->parts.quickItem->setActive(false);
}

void WalletWindowMenu::onClosed() {
  // The newcomer guidance waits at step 1 for the wallet to close.
  newcomerGuide::walletClosed(engine());
}

void WalletWindowMenu::btnSwitchData(int tier) {
  const std::vector<float>& list = amounts();
  if (tier < 0 || tier >= int(list.size())) return;
  id = tier;
  cashMoney = list[tier];
  updateData();
}

void WalletWindowMenu::updateData() {
  if (lbCash) lbCash->text = cashText(engine(), Player::of(engine()).getCash());
  PaidTiers& flags = PaidTiers::cashOut(engine());
  for (CashOutTierButton* b : CashOutButtons) {
    if (!b) continue;
    const bool paid = flags.GetCashOutData(b->btnID) == 1;
    // The active state is touched only when it differs from what the flag asks for.
    if (b->gameObject().activeSelf() == paid) b->gameObject().setActive(!paid);
    if (b->parts.levelItem) b->parts.levelItem->updateDate();
  }
  highlight(CashOutButtons, id);
}

void WalletWindowMenu::btnCashOutEvent() {
  // The wait is tested first, so no login prompt opens while a request is in flight.
  if (waiting() || needLogin()) return;
  statCashOut();
}

bool WalletWindowMenu::paid(int tier) { return PaidTiers::cashOut(engine()).GetCashOutData(tier) == 1; }

std::string WalletWindowMenu::refusal(int tier) {
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  const int n = tierCount();
  const std::vector<float>& list = amounts();
  if (tier < 0 || tier >= n || tier >= int(list.size())) return "提现失败！";
  // Balance comes before the tier's own conditions, so a player short of money gets that tip
  // first.
  if (data.getCash() < list[tier]) return "再努力一下就能兑换了！";
  if (tier == 2 && !newcomerMissions::tierUnlocked(e, 2)) return "新手豪礼进度不够哦！";
  if (tier == 1 && !newcomerMissions::tierUnlocked(e, 1)) return "新手豪礼进度不够哦！";
  // The daily tier opens from day 1 on and also needs notifications switched on; on day 0 the
  // player is told to come back tomorrow.
  if (tier == 0) {
    if (newcomerMissions::day(e) == 0) return "明天再来就能提现了哦";
    if (!GameSettings::of(e).isOpenNotice) return "打开通知才能领取哦";
  }
  // With 9 cards this checks tiers 3 to 6; the last two, 7 and 8, need no level.
  if (tier >= 3 && tier <= n - 3 && WorkStore::of(e).getLevel() < CashOutButtons[tier]->requiredLevel())
    return "钱包等级不足！";
  return "";
}

void WalletWindowMenu::statCashOut() {
  engine::Engine& e = engine();
  const int n = tierCount();
  const int tier = id;
  if (paid(tier)) return;  // a paid tier's card is hidden
  if (const std::string why = refusal(tier); !why.empty()) return walletTip(e, why);
  const float a = cashMoney;
  WorkStore& work = WorkStore::of(e);
  if (work.isOpen && tier > 2 && tier < n - 2)
    Analytics::of(e).send(names::analytics::wallet::kCashOutPush, std::to_string(tier));

  CashOutOrder order;
  order.op = names::wire::op::kGameCash;
  order.body = gameCashBody(e, a);
  order.tier = tier;
  order.amount = a;
  order.label = "提现";
  // Only the daily, newcomer and last tiers come out of the balance, and only while the work
  // system is on; every other cash-out leaves the balance as it is.
  order.debit = work.isOpen && (tier < 3 || tier >= n - 2);
  request(std::move(order));
}

void WalletWindowMenu::onAnswer(const WalletCashOut::Result& r) {
  engine::Engine& e = engine();
  switch (r.outcome) {
    case WalletCashOut::Outcome::Paid: break;
    case WalletCashOut::Outcome::NoAnswer: walletTip(e, kFailed); break;
    case WalletCashOut::Outcome::Refused:
      // For these two codes the player sees the server's own words. Other refusals get the general
      // failure tip, except that a message containing "V2" is told as a missing WeChat real-name
      // check.
      if (r.answer.code == -14 || r.answer.code == -15)
        walletTip(e, r.answer.msg);
      else
        walletTip(e, r.answer.msg.find("V2") != std::string::npos ? "微信未实名认证" : kFailed);
      break;
  }
  // Refreshes after failures too; after a payment this is what hides the paid card.
  updateData();
}
