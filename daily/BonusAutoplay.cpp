/*
 * Lets the autoplay open the timed bonus window and follow its progress. buttonIfDue offers the
 * button that opens it, owns recognises the popup, and tapping and counting read its phase from
 * isStart and isWait. The window is looked up afresh through the menu manager for each question,
 * so no pointer to it is kept here.
 */
#include "daily/BonusAutoplay.h"

#include "bridge/AsMgr.h"
#include "bridge/Host.h"
#include "core/FeatureWindows.h"
#include "daily/ClickRewardWindow.h"
#include "economy/RewardWaits.h"
#include "economy/ktGameFuliData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/MenuManager.h"

namespace {

// A window that is hidden, or whose parent is, counts as absent, so the phase questions answer
// false and button gives null.
const ClickRewardWindow* windowOf(engine::Engine& engine) {
  const MenuManager* menus = MenuManager::of(engine).Instance;
  if (!menus || !menus->ClickRewardWindow || !menus->ClickRewardWindow->activeInHierarchy()) return nullptr;
  return menus->ClickRewardWindow->getComponent<ClickRewardWindow>();
}

}  // namespace

bool BonusAutoplay::owns(const engine::GameObject& popup) const {
  const MenuManager* menus = MenuManager::of(engine_).Instance;
  return menus && menus->ClickRewardWindow == &popup;
}

bool BonusAutoplay::tapping() const {
  const ClickRewardWindow* w = windowOf(engine_);
  return w && w->isStart && !w->isWait;
}

// Differs from tapping only in isWait, so the two are never true together; before the start both
// are false.
bool BonusAutoplay::counting() const {
  const ClickRewardWindow* w = windowOf(engine_);
  return w && w->isStart && w->isWait;
}

const engine::GameObject* BonusAutoplay::button() const {
  const ClickRewardWindow* w = windowOf(engine_);
  if (!w) return nullptr;
  const engine::Transform* face = w->transform().find("Panel/btnInput");
  return face ? &face->gameObject() : nullptr;
}

const engine::GameObject* BonusAutoplay::buttonIfDue() {
  const double now = engine_.time().time;
  if (now - lastOpen_ < kRevisitSeconds) return nullptr;
  // Must run before GetFuli_waitTime is read, so that the check sees the wait as it stands after
  // catching up.
  RewardWaits::catchUp(engine_);
  const ktGameFuliData& fuli = ktGameFuliData::of(engine_);
  if (!fuli.userFuliTime() || fuli.GetFuli_waitTime() > 0 || !FeatureWindows::of(engine_).timedBonus) return nullptr;
  // Without the network no video starts the game: the offer is declined, as the others are.
  const AsMgr* bridge = AsMgr::of(engine_).ins;
  if (!bridge || !bridge->_ajc || !bridge->_ajc->networkReachable()) return nullptr;
  // Set only once all checks have passed, so a declined offer is tried again at the next call
  // instead of 20 s later.
  lastOpen_ = now;
  return engine_.find("UIUserInfo/BottomPanel/btnBonus");
}
