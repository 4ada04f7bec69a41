#include "flow/NewcomerPacketWindow.h"

#include "bridge/HostBridge.h"
#include "core/Analytics.h"
#include "core/CashText.h"
#include "core/Names.h"
#include "economy/CashCredit.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "flow/MenuManager.h"

namespace {

constexpr float kUsualCash = 1;
constexpr float kNewcomerCash = 5;
// The history type of this payment; the cash window knows the newcomer packet by it.
constexpr const char* kWalletType = "interactiveWalletData";

void show(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void NewcomerPacketWindow::onEnable() {
  engine::Engine& e = engine();
  settled_ = false;
  parts.texts.fill(e);
  addCashNum = kUsualCash;
  addDoubleCashNum = kNewcomerCash;
  if (parts.lbCash) parts.lbCash->text = cashText(e, addCashNum);
  if (parts.lbDoubleCash) parts.lbDoubleCash->text = cashText(e, addDoubleCashNum);
  show(parts.btnClose, false);
  show(parts.HandTips, false);
}

void NewcomerPacketWindow::OnAnimationFinished() { show(parts.HandTips, !settled_); }

void NewcomerPacketWindow::doubleGetCash() {
  if (settled_) return;
  settled_ = true;
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  // Paid in an earlier run already: the counter moved with the payment.
  if (data.getNewPlayerGuide() != 0) {
    gameObject().setActive(false);
    return;
  }
  const float amount = data.capBalance(addDoubleCashNum);
  // The payment and the counter that marks it paid reach the store together: a run killed in
  // between must neither pay the packet again on the next start nor lose it.
  auto payAndAdvance = [&] {
    CashCredit::credit(e, amount, kWalletType);
    for (int i = 0; i < kGuideSteps; ++i) data.addNewPlayerGuide();
  };
  if (engine::Prefs* prefs = data.prefs())
    prefs->transaction(payAndAdvance);
  else
    payAndAdvance();
  if (HostBridge* bridge = HostBridge::of(e).current) bridge->UploadforNewplay();
  if (MenuManager* menus = MenuManager::of(e).current; menus && menus->CashWindow) menus->CashWindow->setActive(true);
  Analytics::of(e).send(names::analytics::packet::kNewcomer, "1");
  gameObject().setActive(false);
}
