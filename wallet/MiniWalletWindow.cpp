#include "wallet/MiniWalletWindow.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/CashText.h"
#include "core/FeatureWindows.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wallet/WalletWindowBase.h"
#include "wallet/WalletWindows.h"

namespace {

constexpr int kConditionText = 16;  // "Cash-out condition"
constexpr int kCashOutText = 17;    // "Cash out"
constexpr int kCashOutNowText = 29; // "Cash out now"

}  // namespace

std::optional<MiniWalletWindow::Tier> MiniWalletWindow::nearestTier(engine::Engine& e) {
  WalletWindows* windows = WalletWindows::of(e).current;
  WalletWindowBase* wallet = windows ? windows->walletWindow() : nullptr;
  if (!wallet) return std::nullopt;
  const int count = static_cast<int>(wallet->tierButtons().size());
  if (const int ready = wallet->firstEligibleTier(); ready >= 0 && ready < count && wallet->tierAmount(ready) >= 0)
    return Tier{wallet->tierAmount(ready), true};
  const float cash = Player::of(e).getCash();
  std::optional<float> above, any;
  for (int tier = 0; tier < count; ++tier) {
    const float a = wallet->tierAmount(tier);
    if (a < 0 || wallet->paid(tier)) continue;
    if (!any || a < *any) any = a;
    if (a > cash && (!above || a < *above)) above = a;
  }
  if (above) return Tier{*above, false};
  if (any) return Tier{*any, false};
  return std::nullopt;
}

void MiniWalletWindow::onEnable() {
  shownCash_ = -1;
  refresh();
}

void MiniWalletWindow::update() {
  if (Player::of(engine()).getCash() != shownCash_) refresh();
}

void MiniWalletWindow::refresh() {
  engine::Engine& e = engine();
  const Texts& texts = Texts::of(e);
  const float cash = Player::of(e).getCash();
  shownCash_ = cash;
  walletText(parts.lbCash, cashText(engine(), cash));
  const std::optional<Tier> tier = nearestTier(e);
  walletShow(parts.tierBox, tier.has_value());
  walletText(parts.lbWallet, texts.GetUIText(tier && tier->ready ? kCashOutNowText : kCashOutText));
  if (!tier) return;
  walletText(parts.lbTier, fmt::format("{}: {}", texts.GetUIText(kConditionText), cashText(engine(), tier->amount)));
  const float share = tier->ready || tier->amount <= 0 ? 1.f : std::clamp(cash / tier->amount, 0.f, 1.f);
  if (parts.barTier) parts.barTier->setFillAmount(share);
  walletText(parts.lbProgress, tier->ready ? cashText(engine(), cash)
                                           : fmt::format("{} / {}", cashText(engine(), cash), cashText(engine(), tier->amount)));
}

void MiniWalletWindow::gotoWallet() {
  engine::Engine& e = engine();
  gameObject().setActive(false);
  FeatureWindows::open(FeatureWindows::of(e).wallet);
}

void MiniWalletWindow::CloseWindow() { gameObject().setActive(false); }
