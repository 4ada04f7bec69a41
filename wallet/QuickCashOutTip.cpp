/*
 * Fills two cash-out tips when they are enabled and routes their taps. One writes a progress text
 * with a goal chosen by id; the other shows or hides two objects, the first decided once per
 * enable, the second again on every update. Calls to the host bridge are skipped while none is
 * current.
 */
#include "daily/NewcomerMissions.h"
#include "wallet/QuickCashOutTip.h"

#include <string>

#include "bridge/HostBridge.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "wallet/WalletWindows.h"

void QuickCashOutTip::onEnable() {
  const GameSettings& common = GameSettings::of(engine());
  // With an id other than 1 or 2 the label keeps the text it had.
  if (id != 1 && id != 2) return;
  const int goal = id == 1 ? common.missionProgress_Pass1 : common.missionProgress_Pass2;
  if (parts.lbTips)
    parts.lbTips->text = Texts::of(engine()).format("提现进度 {}/{}", newcomerMissions::progress(engine()), goal);
}

void QuickCashOutTip::OpenNewPlayerWindow() { FeatureWindows::open(FeatureWindows::of(engine()).newPlayerGift); }

void QuickCashOutTipNextDay::onEnable() {
  Player& data = Player::of(engine());
  walletShow(parts.mission1, data.checkHaveLogin() && newcomerMissions::day(engine()) != 0);
  if (HostBridge* bridge = HostBridge::of(engine()).current) bridge->isEnabledNotice();
  // Called here so that mission2 is right as soon as the tip is enabled, without waiting for the
  // next update.
  update();
}

void QuickCashOutTipNextDay::update() { walletShow(parts.mission2, GameSettings::of(engine()).isOpenNotice); }

void QuickCashOutTipNextDay::gotoOpenNotice() {
  if (HostBridge* bridge = HostBridge::of(engine()).current) bridge->openNotice();
}

void QuickCashOutTipNextDay::gotoWalletWindow() { FeatureWindows::open(FeatureWindows::of(engine()).wallet); }
