/*
 * Shows on a cash-out choice which wallet level it still needs, and leads from the wallet to the
 * main work window.
 */
#include "work/wk_WalletWindowChooseItem.h"

#include <string>

#include "core/FeatureWindows.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "ui/WorkScreenHooks.h"
#include "work/CanvasWorkingMgr.h"
#include "work/KtGameWorkData.h"

void wk_WalletWindowChooseItem::updateDate() {
  KtGameWorkData& work = KtGameWorkData::of(engine());
  const int current = work.getLevel();
  const bool guided = ktGameData::of(engine()).getNewPlayerGuide() <= 1;
  // With a required level of 5, the tip shows at level 4 and goes at level 5. It also stays hidden
  // during the new player guide.
  const bool shown = !guided && work.isOpen && current < level;
  if (shown && parts.lbLevel)
    parts.lbLevel->text = "需钱包等级：" + std::to_string(level) + "级（当前" + std::to_string(current) + "级）";
  if (parts.TipsBoxs) parts.TipsBoxs->setActive(shown);
}

void wk_WalletWindowChooseItem::GotoWk_MainWindow() {
  FeatureWindows::open(FeatureWindows::of(engine()).hideWallet);
  // The wallet is hidden even when there is no work canvas to show.
  if (CanvasWorkingMgr* mgr = CanvasWorkingMgr::of(engine())._ins) mgr->show(mgr->MainWindow);
}
