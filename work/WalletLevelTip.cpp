/*
 * Decides whether the level tip shows, from the guidance step and the wallet level, and leads its
 * button to the work main window.
 */
#include "work/WalletLevelTip.h"

#include <string>

#include "core/FeatureWindows.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "ui/ScreenHooks.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkStore.h"

void WalletLevelTip::updateDate() {
  WorkStore& work = WorkStore::of(engine());
  const int current = work.getLevel();
  const bool guided = Player::of(engine()).getNewPlayerGuide() <= 1;
  // Reaching the tier's level is enough: for level 3 the tip can show at 2 and is gone at 3.
  const bool shown = !guided && work.isOpen && current < level;
  if (shown && parts.lbLevel)
    parts.lbLevel->text = Texts::of(engine()).format("需钱包等级：{}级（当前{}级）", level, current);
  if (parts.TipsBoxs) parts.TipsBoxs->setActive(shown);
}

void WalletLevelTip::GotoWk_MainWindow() {
  FeatureWindows::open(FeatureWindows::of(engine()).hideWallet);
  // With no current manager the tap ends after the step above.
  if (WorkCanvasManager* mgr = WorkCanvasManager::of(engine()).current) mgr->show(mgr->MainWindow);
}
