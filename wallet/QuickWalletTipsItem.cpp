/*
 * Writes a newcomer progress text and keeps a next-day tip's two objects in step with the game
 * data, the common data and the notification flag. Both components start from onEnable; only the
 * next-day one goes on working each frame. Taps lead to a feature window or to the bridge.
 */
#include "wallet/QuickWalletTipsItem.h"

#include <string>

#include "bridge/AsMgr.h"
#include "core/FeatureWindows.h"
#include "core/ktGameCommonData.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "wallet/WalletWindows.h"

void QuickWalletTipsItem::onEnable() {
  const ktGameCommonData& common = ktGameCommonData::of(engine());
  // An id without a goal leaves the label untouched.
  if (id != 1 && id != 2) return;
  const int goal = id == 1 ? common.missonProgress_Pass1 : common.missonProgress_Pass2;
  if (parts.lbTips)
    parts.lbTips->text = "提现进度 " + std::to_string(ktGameData::of(engine()).getMissonSpeed()) + "/" + std::to_string(goal);
}

void QuickWalletTipsItem::OpenNewPlayerWindow() { FeatureWindows::open(FeatureWindows::of(engine()).newPlayerGift); }

void QuickWalletTipsItem_NextDay::onEnable() {
  ktGameData& data = ktGameData::of(engine());
  // Decided only on enabling: a login or a change of mission day while the tip is showing takes
  // effect the next time it is enabled.
  walletShow(parts.misson1, data.checkHaveLogin() && data.getMissonDay() != 0);
  if (AsMgr* bridge = AsMgr::of(engine()).ins) bridge->isEnabledNotice();
  update();
}

void QuickWalletTipsItem_NextDay::update() { walletShow(parts.misson2, ktGameCommonData::of(engine()).isOpenNotice); }

void QuickWalletTipsItem_NextDay::gotoOpenNotice() {
  if (AsMgr* bridge = AsMgr::of(engine()).ins) bridge->openNotice();
}

void QuickWalletTipsItem_NextDay::gotoWalletWindow() { FeatureWindows::open(FeatureWindows::of(engine()).wallet); }
