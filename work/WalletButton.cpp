#include "work/WalletButton.h"

#include "economy/PaidTiers.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "work/WorkCanvasManager.h"

void WalletButton::onClick() {
  if (parts.mgr) parts.mgr->ShowMainWindow();
}

void WalletButton::update() {
  if (!parts.label) return;
  parts.label->text = PaidTiers::cashOut(engine()).GetCashOutData(6) != 0 ? "cash out $2" : "cash out $0.3";
}
