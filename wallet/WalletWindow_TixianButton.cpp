/*
 * One cash-out tier's button: init gives it a number, an amount and a callback, and a tap passes
 * that number to the callback.
 */
#include "wallet/WalletWindow_TixianButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "work/WorkWindows.h"
#include "work/wk_WalletWindowChooseItem.h"

void WalletWindow_TixianButton::init(int id, float amount, CallBack<int> cb) {
  btnID = id;
  btncb = std::move(cb);
  if (parts.lbCash) parts.lbCash->text = workCashText(amount);
}

void WalletWindow_TixianButton::setChosen(bool chosen) {
  if (parts.isChooseBG && parts.isChooseBG->activeSelf() != chosen) parts.isChooseBG->setActive(chosen);
}

// A tier without a level item asks for level 0.
int WalletWindow_TixianButton::requiredLevel() const { return parts.levelItem ? parts.levelItem->level : 0; }

void WalletWindow_TixianButton::onClick() {
  if (btncb) btncb(btnID);
}
