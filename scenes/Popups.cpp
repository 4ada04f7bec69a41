/*
 * Puts the level scene's popup layer together: one PopupScene carries the canvas, a MenuManager
 * added to that canvas and the state machine through a fixed run of builders.
 */
#include "scenes/Popups.h"

#include "daily/DailyWindows.h"
#include "engine/GameObject.h"
#include "flow/MenuManager.h"
#include "flow/PopupLayouts.h"
#include "flow/RewardPopupLayout.h"
#include "wallet/MiniWalletLayout.h"

engine::Engine& PopupScene::engine() const { return canvas.engine(); }

void buildPopups(engine::GameObject& canvas, GameStateMachine& events) {
  // Lives only for this call, so a builder's listeners must capture the objects they need, never
  // s.
  PopupScene s{canvas, canvas.addComponent<MenuManager>(), events};
  buildTipBanners(s);
  buildPlayBanners(s);
  buildMenuTutorial(s);
  buildContinueOffer(s);
  buildMenuWin(s);
  buildMenuFailed(s);
  buildMenuGameOver(s);
  buildMenuComplete(s);
  buildMenuPause(s);
  buildLevelList(s);
  buildMenuPlay(s);
  buildLifeShop(s);
  buildBoostShop(s);
  buildCurrencyShop(s);
  buildMenuPurchased(s);
  buildRedPackWindow(s);
  buildNewcomerPacket(s);
  buildCashWindow(s);
  buildDailyWindows(s);
  buildTimedBonus(s);
  buildRewardPopup(s);
  buildMiniWallet(s);
  buildRateUs(s);
  buildTips(s);
  buildLoading(s);
}
