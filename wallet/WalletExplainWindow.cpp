#include "wallet/WalletExplainWindow.h"

#include <fmt/format.h>

#include "core/CashText.h"
#include "core/NextCashOut.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "wallet/WalletWindows.h"

namespace {

constexpr int kNextCashOutText = 126;  // "Next cash-out"

}  // namespace

void WalletExplainWindow::onEnable() {
  Texts& language = Texts::of(engine());
  if (parts.lbTitle) parts.lbTitle->text = language.GetUIText(37);
  for (int i = 0; i < 3; ++i)
    if (parts.lbTips[i]) parts.lbTips[i]->text = language.GetUIText(38 + i);
  // The rules end with the next cash-out and its condition, as the top bar and mini wallet name it.
  if (!parts.lbNext) return;
  const std::optional<NextCashOut> next = NextCashOut::of(engine());
  parts.lbNext->text = !next ? std::string()
                       : fmt::format("{}: {}{}", language.GetUIText(kNextCashOutText), cashText(engine(), next->amount),
                                     next->ready() ? std::string() : " · " + next->condition);
}

void WalletExplainWindow::Close() {
  if (parts.windows) parts.windows->hide(&gameObject());
}
