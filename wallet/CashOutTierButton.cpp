/*
 * Shows one tier's amount and reports a click with the id given to init, which must run first for
 * a click to have an effect.
 */
#include "wallet/CashOutTierButton.h"

#include "core/CashText.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "work/WalletLevelTip.h"

void CashOutTierButton::init(int id, float amount, CallBack<int> cb) {
  btnID = id;
  btncb = std::move(cb);
  if (parts.lbCash) parts.lbCash->text = cashText(engine(), amount);
}

void CashOutTierButton::setChosen(bool chosen) {
  // Only a change reaches setActive, so repeating the current state leaves the highlight alone.
  if (parts.isChooseBG && parts.isChooseBG->activeSelf() != chosen) parts.isChooseBG->setActive(chosen);
}

int CashOutTierButton::requiredLevel() const { return parts.levelItem ? parts.levelItem->level : 0; }

void CashOutTierButton::onClick() {
  if (btncb) btncb(btnID);
}
