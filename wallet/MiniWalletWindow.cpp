/*
 * Draws the balance and the next cash-out when the window is enabled, and again when the balance
 * differs from the one last drawn. Both paths go through refresh, which reads the balance and the
 * pick anew each time.
 */
#include "wallet/MiniWalletWindow.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/CashText.h"
#include "core/FeatureWindows.h"
#include "core/NextCashOut.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wallet/WalletWindows.h"

namespace {

constexpr int kNextCashOutText = 126;  // "Next cash-out"
constexpr int kCashOutText = 17;    // "Cash out"
constexpr int kCashOutNowText = 29; // "Cash out now"

}  // namespace

void MiniWalletWindow::onEnable() {
  shownCash_ = -1;
  refresh();
}

void MiniWalletWindow::update() {
  // Exact float comparison works here because shownCash_ is a copy of an earlier getCash result,
  // not a value computed separately.
  if (Player::of(engine()).getCash() != shownCash_) refresh();
}

void MiniWalletWindow::refresh() {
  engine::Engine& e = engine();
  const Texts& texts = Texts::of(e);
  const float cash = Player::of(e).getCash();
  shownCash_ = cash;
  walletText(parts.lbCash, cashText(engine(), cash));
  const std::optional<NextCashOut> next = NextCashOut::of(e);
  walletShow(parts.tierBox, next.has_value());
  walletText(parts.lbWallet, texts.GetUIText(next && next->ready() ? kCashOutNowText : kCashOutText));
  // The tier box is hidden by now, so the old texts left inside it are not seen.
  if (!next) return;
  walletText(parts.lbTier, fmt::format("{}: {}", texts.GetUIText(kNextCashOutText), cashText(engine(), next->amount)));
  // With 3 of 10 dollars the bar is 0.3 full. A sufficient balance fills it, and so does an amount
  // of 0 or less, which also avoids dividing by zero; a negative balance is clamped to empty.
  const float share = !next->balanceShort || next->amount <= 0 ? 1.f : std::clamp(cash / next->amount, 0.f, 1.f);
  if (parts.barTier) parts.barTier->setFillAmount(share);
  // The balance toward it while that is short; then what it still waits on.
  walletText(parts.lbProgress, next->balanceShort ? fmt::format("{} / {}", cashText(engine(), cash), cashText(engine(), next->amount))
                               : next->ready()    ? cashText(engine(), cash)
                                                  : next->condition);
}

void MiniWalletWindow::gotoWallet() {
  engine::Engine& e = engine();
  gameObject().setActive(false);
  FeatureWindows::open(FeatureWindows::of(e).wallet);
}

void MiniWalletWindow::CloseWindow() { gameObject().setActive(false); }
