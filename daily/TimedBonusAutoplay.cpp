/*
 * Tells an automatic player what it can do with the timed bonus. While the window is open, the
 * queries report whether its game takes taps or waits, and which button to press; buttonIfDue()
 * finds the way in when the bonus is ready. The window is looked up afresh through the current
 * MenuManager, so no pointer to it can go stale between calls.
 */
#include "daily/TimedBonusAutoplay.h"

#include "bridge/Host.h"
#include "bridge/HostBridge.h"
#include "core/FeatureWindows.h"
#include "daily/TimedBonusWindow.h"
#include "economy/DailyAllowance.h"
#include "economy/RewardWaits.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/MenuManager.h"

namespace {

const TimedBonusWindow* windowOf(engine::Engine& engine) {
  const MenuManager* menus = MenuManager::of(engine).current;
  // A window that exists but is hidden counts as closed here, whereas owns() compares identity
  // only.
  if (!menus || !menus->TimedBonusWindow || !menus->TimedBonusWindow->activeInHierarchy()) return nullptr;
  return menus->TimedBonusWindow->getComponent<TimedBonusWindow>();
}

}  // namespace

bool TimedBonusAutoplay::owns(const engine::GameObject& popup) const {
  const MenuManager* menus = MenuManager::of(engine_).current;
  return menus && menus->TimedBonusWindow == &popup;
}

// tapping() and counting() split a started game by isWait, so they are never both true, and both
// are false before the start.
bool TimedBonusAutoplay::tapping() const {
  const TimedBonusWindow* w = windowOf(engine_);
  return w && w->isStart && !w->isWait;
}

bool TimedBonusAutoplay::counting() const {
  const TimedBonusWindow* w = windowOf(engine_);
  return w && w->isStart && w->isWait;
}

const engine::GameObject* TimedBonusAutoplay::button() const {
  const TimedBonusWindow* w = windowOf(engine_);
  if (!w) return nullptr;
  const engine::Transform* face = w->transform().find("Panel/btnInput");
  return face ? &face->gameObject() : nullptr;
}

const engine::GameObject* TimedBonusAutoplay::idleButton() const {
  const TimedBonusWindow* w = windowOf(engine_);
  // Without a video, and after a game of too few taps, the window only closes.
  if (!w || (!w->finished && !HostBridge::videoFailedLately(engine_))) return button();
  const engine::Transform* close = w->transform().find("Panel/Close");
  return close ? &close->gameObject() : nullptr;
}

const engine::GameObject* TimedBonusAutoplay::buttonIfDue() {
  const double now = engine_.time().time;
  if (now - lastOpen_ < kRevisitSeconds) return nullptr;
  // Must run before the allowance is read, so that the checks below see the waits brought up to
  // date.
  RewardWaits::catchUp(engine_);
  const DailyAllowance& timedBonus = DailyAllowance::timedBonus(engine_);
  if (!timedBonus.hasUse() || timedBonus.waitSeconds() > 0 || !FeatureWindows::of(engine_).timedBonus) return nullptr;
  // Without the network no video starts the game: the offer is declined, as the others are.
  const HostBridge* bridge = HostBridge::of(engine_).current;
  if (!bridge || !bridge->_ajc || !bridge->_ajc->networkReachable() || HostBridge::videoFailedLately(engine_))
    return nullptr;
  // Set only when the offer is taken, so a refusal above does not start the kRevisitSeconds pause.
  lastOpen_ = now;
  return engine_.find("UIUserInfo/BottomPanel/btnBonus");
}
