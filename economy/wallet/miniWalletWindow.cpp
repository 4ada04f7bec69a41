/*
 * Shows the cash balance next to the cash-out tier to aim for and how much of its amount is
 * reached. nearestTier reads the amounts of the current wallet variant and picks the tier, and
 * refresh writes the pick into the labels and the bar. Refreshing happens on enabling, then in
 * update when the balance differs from shownCash_, so texts are not formatted anew each frame.
 */
#include "economy/wallet/miniWalletWindow.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "core/FeatureWindows.h"
#include "economy/ktGameData.h"
#include "economy/wallet/WalletWindowMenu.h"
#include "economy/wallet/WalletWindowMenu2.h"
#include "economy/wallet/WalletWindow_ie.h"
#include "economy/wallet/WalletWindows.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "guidance/KtGameLanguage.h"
#include "work/KtGameWorkData.h"

namespace {

constexpr int kConditionText = 16;  // "Cash-out condition"
constexpr int kCashOutText = 17;    // "Cash out"
constexpr int kCashOutNowText = 29; // "Cash out now"

// The amounts of the variant's tiers, by tier index, as each variant lays them out.
std::vector<float> tierAmounts(engine::Engine& e, const WalletWindowBase& wallet) {
  if (auto* menu = dynamic_cast<const WalletWindowMenu*>(&wallet)) {
    // The SP amounts count only while the work data is open and there is exactly one for each
    // button; otherwise index and button would not match.
    const bool sp = KtGameWorkData::of(e).isOpen && menu->SP_TixianCash.size() == menu->TixianButtons.size();
    return sp ? menu->SP_TixianCash : menu->TixianCash;
  }
  if (auto* menu2 = dynamic_cast<const WalletWindowMenu2*>(&wallet)) {
    // The order sign-in, basic, work makes the tier index: with 2 sign-in amounts, index 2 is the
    // first basic one.
    std::vector<float> all = menu2->Signin_TixianCash;
    all.insert(all.end(), menu2->Basic_TixianCash.begin(), menu2->Basic_TixianCash.end());
    all.insert(all.end(), menu2->Work_TixianCash.begin(), menu2->Work_TixianCash.end());
    return all;
  }
  if (auto* ie = dynamic_cast<const WalletWindow_ie*>(&wallet)) return ie->Basic_TixianCash;
  return {};
}

}  // namespace

std::optional<miniWalletWindow::Tier> miniWalletWindow::nearestTier(engine::Engine& e) {
  WalletWindows* windows = WalletWindows::of(e)._ins;
  WalletWindowBase* wallet = windows ? windows->walletWindow() : nullptr;
  if (!wallet) return std::nullopt;
  const std::vector<float> amounts = tierAmounts(e, *wallet);
  // The shorter of the two lists sets the limit, so an index is valid in both.
  const int count = std::min(static_cast<int>(amounts.size()), static_cast<int>(wallet->tierButtons().size()));
  if (const int ready = wallet->firstEligibleTier(); ready >= 0 && ready < count) return Tier{amounts[ready], true};
  const float cash = ktGameData::of(e).getCash();
  // With 5 in cash and 3, 10 and 20 unpaid, above ends as 10 and any as 3, and 10 is returned. If
  // only 3 is unpaid, above stays empty and 3 is returned as not ready.
  std::optional<float> above, any;
  for (int tier = 0; tier < count; ++tier) {
    if (wallet->paid(tier)) continue;
    const float a = amounts[tier];
    if (!any || a < *any) any = a;
    if (a > cash && (!above || a < *above)) above = a;
  }
  if (above) return Tier{*above, false};
  if (any) return Tier{*any, false};
  return std::nullopt;
}

void miniWalletWindow::onEnable() {
  shownCash_ = -1;
  refresh();
}

void miniWalletWindow::update() {
  if (ktGameData::of(engine()).getCash() != shownCash_) refresh();
}

void miniWalletWindow::refresh() {
  engine::Engine& e = engine();
  const KtGameLanguage& texts = KtGameLanguage::of(e);
  const float cash = ktGameData::of(e).getCash();
  shownCash_ = cash;
  walletText(parts.lbCash, walletBalanceText(cash));
  const std::optional<Tier> tier = nearestTier(e);
  walletShow(parts.tierBox, tier.has_value());
  walletText(parts.lbWallet, texts.GetUIText(tier && tier->ready ? kCashOutNowText : kCashOutText));
  if (!tier) return;
  walletText(parts.lbTier, fmt::format("{}: {}", texts.GetUIText(kConditionText), walletBalanceText(tier->amount)));
  // An amount of 0 or less counts as full, which also avoids dividing by zero. 30 of 120 fills
  // 0.25, and a balance beyond the amount stays at 1.
  const float share = tier->ready || tier->amount <= 0 ? 1.f : std::clamp(cash / tier->amount, 0.f, 1.f);
  if (parts.barTier) parts.barTier->setFillAmount(share);
  walletText(parts.lbProgress, tier->ready ? walletBalanceText(cash)
                                           : fmt::format("{} / {}", walletBalanceText(cash), walletBalanceText(tier->amount)));
}

void miniWalletWindow::gotoWallet() {
  engine::Engine& e = engine();
  gameObject().setActive(false);
  FeatureWindows::open(FeatureWindows::of(e).wallet);
}

void miniWalletWindow::CloseWindow() { gameObject().setActive(false); }
