/*
 * Shows either a picture reward or a cash box, with unpaid_ recording whether cash is still owed.
 * showReward_Sp1() sets the flag, and settle() clears it and credits the amount. Closing,
 * replacing, disabling and destroying all go through settle(), so whichever comes first pays and
 * the later ones do nothing.
 */
#include "flow/RewardIcon.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "economy/CashCredit.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/AnimationManager.h"
#include "flow/MenuManager.h"

namespace {

void show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

bool RewardIcon::showReward(int id) {
  if (id < 0 || id >= static_cast<int>(sprites.size())) {
    spdlog::warn("reward popup: no picture for reward {}", id);
    return false;
  }
  // Must come before rewardNum is reset, or the old box would be credited with 0.
  settle();  // a cash box still shown is paid before it is replaced
  OpenID = 0;
  rewardNum = 0;
  if (parts.icon) parts.icon->sprite = sprites[id];
  // The hint list may be shorter than the picture list; a missing hint leaves the text empty.
  if (parts.imgTips) parts.imgTips->text = id < static_cast<int>(tips.size()) ? tips[id] : "";
  show(parts.basicBox, true);
  show(parts.SpBox, false);
  gameObject().setActive(true);
  return true;
}

void RewardIcon::showReward_Sp1(float amount) {
  settle();
  OpenID = 1;
  rewardNum = amount;
  unpaid_ = true;
  if (parts.sp1_text) parts.sp1_text->text = fmt::format("+{}元", amount);
  show(parts.basicBox, false);
  show(parts.SpBox, true);
  gameObject().setActive(true);
}

void RewardIcon::CloseWindow() {
  if (!gameObject().activeInHierarchy()) return;
  engine::Engine& e = engine();
  // Paying here, before the popup is hidden, lets the cash window open; onDisable() then finds
  // nothing owed.
  if (OpenID == 1 && settle())
    if (MenuManager* menus = MenuManager::of(e).Instance; menus && menus->cashWindow) menus->cashWindow->setActive(true);
  if (auto* handler = getComponent<AnimationManager>())
    handler->CloseMenu();
  else
    gameObject().setActive(false);
}

bool RewardIcon::settle() {
  if (!unpaid_) return false;
  // Cleared before the credit, so a nested call during it cannot pay again.
  unpaid_ = false;
  ktGameData& data = ktGameData::of(engine());
  CashCredit::credit(engine(), data.saveLineCash(rewardNum), kWalletType);
  return true;
}

void RewardIcon::onDisable() { settle(); }
void RewardIcon::onDestroy() { settle(); }
