#include "wallet/WalletWindowMenu.h"

#include "core/Analytics.h"
#include "core/ktGameCommonData.h"
#include "economy/ktGameData.h"
#include "economy/ktGameTixianData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/NewplayerMaskMgr.h"
#include "wallet/WalletWindow_TixianButton.h"
#include "wallet/WalletWindows.h"
#include "work/KtGameWorkData.h"
#include "work/wk_WalletWindowChooseItem.h"

namespace {
constexpr const char* kFailed = "提现失败！";
}

const std::vector<float>& WalletWindowMenu::amounts() {
  return KtGameWorkData::of(engine()).isOpen && SP_TixianCash.size() == TixianButtons.size() ? SP_TixianCash : TixianCash;
}

float WalletWindowMenu::tierAmount(int tier) {
  const std::vector<float>& list = amounts();
  return tier >= 0 && tier < int(list.size()) ? list[tier] : -1.f;
}

void WalletWindowMenu::awake() {
  const std::vector<float>& list = amounts();
  for (int i = 0; i < tierCount(); ++i)
    if (TixianButtons[i]) TixianButtons[i]->init(i, i < int(list.size()) ? list[i] : 0.f, [this](int t) { btnSwitchData(t); });
}

void WalletWindowMenu::onEnable() {
  WalletCashOut::of(engine()).resume([window = engine::WeakRef<WalletWindowBase>(this)](const WalletCashOut::Result&) {
    if (window) window->updateData();
  });
  btnSwitchData(3);
  for (WalletWindow_TixianButton* b : TixianButtons)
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
  if (lbCash) lbCash->text = walletBalanceText(ktGameData::of(engine()).getCash());
  ktGameTixianData& flags = ktGameTixianData::of(engine());
  for (WalletWindow_TixianButton* b : TixianButtons) {
    if (!b) continue;
    const bool paid = flags.getMyTixianData(b->btnID) == 1;
    if (b->gameObject().activeSelf() == paid) b->gameObject().setActive(!paid);
    if (b->parts.levelItem) b->parts.levelItem->updateDate();
  }
  highlight(TixianButtons, id);
}

void WalletWindowMenu::btnTixianEvent() {
  if (waiting() || needLogin()) return;
  statTixian();
}

bool WalletWindowMenu::paid(int tier) { return ktGameTixianData::of(engine()).getMyTixianData(tier) == 1; }

std::string WalletWindowMenu::refusal(int tier) {
  engine::Engine& e = engine();
  ktGameData& data = ktGameData::of(e);
  const int n = tierCount();
  const std::vector<float>& list = amounts();
  if (tier < 0 || tier >= n || tier >= int(list.size())) return "提现失败！";
  if (data.getCash() < list[tier]) return "再努力一下就能兑换了！";
  if (tier == 2 && data.getMissonPass(2) == 0) return "新手豪礼进度不够哦！";
  if (tier == 1 && data.getMissonPass(1) == 0) return "新手豪礼进度不够哦！";
  if (tier == 0) {
    if (data.getMissonDay() == 0) return "明天再来就能提现了哦";
    if (!ktGameCommonData::of(e).isOpenNotice) return "打开通知才能领取哦";
  }
  if (tier >= 3 && tier <= n - 3 && KtGameWorkData::of(e).getLevel() < TixianButtons[tier]->requiredLevel())
    return "钱包等级不足！";
  return "";
}

void WalletWindowMenu::statTixian() {
  engine::Engine& e = engine();
  const int n = tierCount();
  const int tier = id;
  if (paid(tier)) return;  // a paid tier's card is hidden
  if (const std::string why = refusal(tier); !why.empty()) return walletTip(e, why);
  const float a = cashMoney;
  KtGameWorkData& work = KtGameWorkData::of(e);
  if (work.isOpen && tier > 2 && tier < n - 2) Analytics::of(e).send("qianbao_tixian_push", std::to_string(tier));

  CashOutOrder order;
  order.op = "gameCash";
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
      if (r.answer.code == -14 || r.answer.code == -15)
        walletTip(e, r.answer.msg);
      else
        walletTip(e, r.answer.msg.find("V2") != std::string::npos ? "微信未实名认证" : kFailed);
      break;
  }
  updateData();
}
