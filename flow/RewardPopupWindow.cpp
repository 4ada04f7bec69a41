/*
 * Shows a picture reward or a cash box in one popup and credits a cash box once. showReward_Sp1
 * raises unpaid_, and settle lowers it and pays. The next reward, CloseWindow, disabling and
 * destruction all lead to settle, so the first of them pays and the later ones find nothing to do.
 */
#include "flow/RewardPopupWindow.h"

#include <spdlog/spdlog.h>

#include "core/CashText.h"
#include "economy/CashCredit.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"

namespace {

void show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

bool RewardPopupWindow::showReward(int id) {
  if (id < 0 || id >= static_cast<int>(sprites.size())) {
    spdlog::warn("reward popup: no picture for reward {}", id);
    return false;
  }
  settle();  // a cash box still shown is paid before it is replaced
  OpenID = 0;
  rewardNum = 0;
  if (parts.icon) parts.icon->sprite = sprites[id];
  if (parts.imgTips) parts.imgTips->text = id < static_cast<int>(tips.size()) ? tips[id] : "";
  show(parts.basicBox, true);
  show(parts.SpBox, false);
  gameObject().setActive(true);
  return true;
}

void RewardPopupWindow::showReward_Sp1(float amount) {
  // Has to come before rewardNum is overwritten, or an earlier box still unpaid would lose its
  // amount.
  settle();
  OpenID = 1;
  rewardNum = amount;
  unpaid_ = true;
  if (parts.sp1_text) parts.sp1_text->text = signedCashText(engine(), amount);
  show(parts.basicBox, false);
  show(parts.SpBox, true);
  gameObject().setActive(true);
}

void RewardPopupWindow::CloseWindow() {
  if (!gameObject().activeInHierarchy()) return;
  engine::Engine& e = engine();
  // Settling comes before the popup is closed: onDisable would otherwise pay first, settle would
  // return false here, and the cash window would stay shut.
  if (OpenID == 1 && settle())
    if (MenuManager* menus = MenuManager::of(e).current; menus && menus->CashWindow) menus->CashWindow->setActive(true);
  if (auto* handler = getComponent<Popup>())
    handler->CloseMenu();
  else
    gameObject().setActive(false);
}

bool RewardPopupWindow::settle() {
  if (!unpaid_) return false;
  // Lowered before the credit, so a call that comes back here during it cannot pay twice.
  unpaid_ = false;
  Player& data = Player::of(engine());
  CashCredit::credit(engine(), data.capBalance(rewardNum), kWalletType);
  return true;
}

void RewardPopupWindow::onDisable() { settle(); }
void RewardPopupWindow::onDestroy() { settle(); }
