/*
 * Gives the daily windows common ways to show tips, read numbered texts, request videos, pay cash
 * and close. The menus and the host bridge are looked up at each call, and a step that needs an
 * absent one is skipped silently.
 */
#include "daily/DailyKit.h"

#include "bridge/HostBridge.h"
#include "core/GameSettings.h"
#include "core/Texts.h"
#include "economy/CashCredit.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"

namespace daily {

void tip(engine::Engine& engine, const std::string& text) {
  if (MenuManager* menus = MenuManager::of(engine).current) menus->ShowCommonNews(text);
}

std::string uiText(engine::Engine& engine, int n) { return Texts::of(engine).GetUIText(n); }
std::string newsText(engine::Engine& engine, int n) { return Texts::of(engine).GetNewsText(n); }

// The labels go into the shared settings before the bridge is called, so they are in place when
// the video starts. Without a bridge `watched` is not run.
void requestVideo(engine::Engine& engine, const std::string& type, const std::string& typeCn, CallBack<> watched) {
  GameSettings& common = GameSettings::of(engine);
  common.video_Type = type;
  common.video_Type_cn = typeCn;
  if (HostBridge* bridge = HostBridge::of(engine).current) bridge->showVideoAd(std::move(watched));
}

void payCash(engine::Engine& engine, float amount, const std::string& label, const CallBack<>& claim, bool showCashWindow) {
  auto pay = [&] {
    if (claim) claim();
    CashCredit::credit(engine, amount, label);
  };
  // Claim and credit run together in one transaction, the claim first. Without a preference store
  // they run directly, in the same order.
  if (engine::Prefs* prefs = Player::of(engine).prefs())
    prefs->transaction(pay);
  else
    pay();
  if (!showCashWindow) return;
  if (MenuManager* menus = MenuManager::of(engine).current; menus && menus->CashWindow) menus->CashWindow->setActive(true);
}

void closePopup(engine::GameObject& popup) {
  if (auto* handler = popup.getComponent<Popup>())
    handler->CloseMenu();
  else
    popup.setActive(false);
}

}  // namespace daily
