/*
 * Feeds the red-packet window from the list in GameSettings. push() appends a request and opens
 * the window, which takes the front entry out when it is enabled. A packet on show is therefore no
 * longer in the list, and claimWaiting has to look in both places.
 */
#include "flow/RedPackQueue.h"

#include "bridge/InterstitialPacing.h"
#include "core/GameSettings.h"
#include "economy/DailyAllowance.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "flow/MenuManager.h"
#include "flow/RedPackWindow.h"

namespace redPackQueue {

void openWindow(engine::Engine& engine) {
  if (MenuManager* menus = MenuManager::of(engine).current; menus && menus->redPackCashWindow)
    menus->redPackCashWindow->setActive(true);
}

bool claimWaiting(engine::Engine& engine) {
  const GameSettings& common = GameSettings::of(engine);
  for (const RedPackRequest& r : common.myOpenRedPackWindowData)
    if (r.name == kClaim) return true;
  const MenuManager* menus = MenuManager::of(engine).current;
  const RedPackWindow* window =
      menus && menus->redPackCashWindow ? menus->redPackCashWindow->getComponent<RedPackWindow>() : nullptr;
  return window && window->showing(kClaim);
}

bool push(engine::Engine& engine, const std::string& name) {
  if (name == kClaim && (claimWaiting(engine) || !DailyAllowance::quickRedPack(engine).hasUse())) return false;
  GameSettings& common = GameSettings::of(engine);
  Player& data = Player::of(engine);
  // Zero stands for no pending amount. One already drawn is kept until a kClaim or kPopo packet is
  // collected, so further pushes do not draw again.
  if (common.popoCash == 0)
    common.popoCash = data.capBalance(data.calculationCash(engine.random())) * static_cast<float>(data.getCashPower());
  RedPackRequest entry{name, false, 0.f};
  if (name == kPopo) {
    entry.cashNum = common.popoCash;
    InterstitialPacing::of(engine).countBubblePacket();
  }
  common.myOpenRedPackWindowData.push_back(entry);
  const bool praise = name == kGood || name == kGreat;
  // The size includes the entry just added. With other packets ahead, the window opens again as
  // each one closes.
  if (praise || common.myOpenRedPackWindowData.size() == 1) openWindow(engine);
  return true;
}

}  // namespace redPackQueue
