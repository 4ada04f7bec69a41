/*
 * Tells the autoplay when to tap the packet counter and whether the open red-packet window shows a
 * kGood packet. It taps nothing itself: counterIfDue returns the button and starts the waiting
 * time at once.
 */
#include "flow/PacketAutoplay.h"

#include "bridge/HostBridge.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "flow/MenuManager.h"
#include "flow/RedPackQueue.h"
#include "flow/RedPackWindow.h"
#include "flow/TopBar.h"

const engine::GameObject* PacketAutoplay::counterIfDue() {
  if (!TopBar::of(engine_).current) return nullptr;
  const double now = engine_.time().time;
  // After a tap at 12 s the next is due from 17 s; lastTap_ starts far in the past, so the first
  // need not wait.
  if (now - lastTap_ < kRetapSeconds || Player::of(engine_).floatingRedPacks() < 1) return nullptr;
  // Its packets are paid by video: not while videos do not pay.
  if (HostBridge::videoFailedLately(engine_)) return nullptr;
  lastTap_ = now;
  return engine_.find("UIUserInfo/BottomPanel/btnPopoReward");
}

bool PacketAutoplay::freePacketShown() const {
  const MenuManager* menus = MenuManager::of(engine_).current;
  const RedPackWindow* window =
      menus && menus->redPackCashWindow ? menus->redPackCashWindow->getComponent<RedPackWindow>() : nullptr;
  return window && window->showing(redPackQueue::kGood);
}
