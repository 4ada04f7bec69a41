#include "daily/DailyKit.h"

#include "bridge/AsMgr.h"
#include "core/KtGameLanguage.h"
#include "core/ktGameCommonData.h"
#include "economy/CashCredit.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "flow/AnimationManager.h"
#include "flow/MenuManager.h"

namespace daily {

void tip(engine::Engine& engine, const std::string& text) {
  if (MenuManager* menus = MenuManager::of(engine).Instance) menus->ShowCommonNews(text);
}

std::string uiText(engine::Engine& engine, int n) { return KtGameLanguage::of(engine).GetUIText(n); }
std::string newsText(engine::Engine& engine, int n) { return KtGameLanguage::of(engine).GetNewsText(n); }

void requestVideo(engine::Engine& engine, const std::string& type, const std::string& typeCn, CallBack<> watched) {
  ktGameCommonData& common = ktGameCommonData::of(engine);
  common.video_Type = type;
  common.video_Type_cn = typeCn;
  if (AsMgr* bridge = AsMgr::of(engine).ins) bridge->showVideoAd(std::move(watched));
}

void payCash(engine::Engine& engine, float amount, const std::string& label, const CallBack<>& claim, bool showCashWindow) {
  auto pay = [&] {
    if (claim) claim();
    CashCredit::credit(engine, amount, label);
  };
  if (engine::Prefs* prefs = ktGameData::of(engine).prefs())
    prefs->transaction(pay);
  else
    pay();
  if (!showCashWindow) return;
  if (MenuManager* menus = MenuManager::of(engine).Instance; menus && menus->cashWindow) menus->cashWindow->setActive(true);
}

void closePopup(engine::GameObject& popup) {
  if (auto* handler = popup.getComponent<AnimationManager>())
    handler->CloseMenu();
  else
    popup.setActive(false);
}

}  // namespace daily
