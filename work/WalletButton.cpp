#include "work/WalletButton.h"

#include "core/CashText.h"
#include "core/NextCashOut.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "work/WorkCanvasManager.h"

void WalletButton::onClick() {
  if (parts.mgr) parts.mgr->ShowMainWindow();
}

void WalletButton::update() {
  if (!parts.label) return;
  // The wallet's next cash-out and, when it waits on more than the balance, what it waits on.
  const std::optional<NextCashOut> next = NextCashOut::of(engine());
  const Texts& texts = Texts::of(engine());
  std::string shown;
  if (!next)
    shown = texts.inLanguage("Cash out");
  else if (next->ready() || next->balanceShort)
    shown = texts.format("cash out {}", cashText(engine(), next->amount));
  else
    shown = cashText(engine(), next->amount) + ": " + next->condition;
  if (parts.label->text == shown) return;
  parts.label->text = shown;
  // A condition takes two lines of a smaller size.
  parts.label->fontSize = next && !next->ready() && !next->balanceShort ? kConditionSize : kAmountSize;
}
