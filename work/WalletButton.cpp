#include "work/WalletButton.h"

#include "core/CashText.h"
#include "core/Texts.h"
#include "economy/PaidTiers.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "work/WorkCanvasManager.h"

void WalletButton::onClick() {
  if (parts.mgr) parts.mgr->ShowMainWindow();
}

void WalletButton::update() {
  if (!parts.label) return;
  // The next tier the button leads to.
  const float next = PaidTiers::cashOut(engine()).GetCashOutData(6) != 0 ? 2.f : 0.3f;
  parts.label->text = Texts::of(engine()).format("cash out {}", cashText(engine(), next));
}
