/*
 * Fills a user bar from ktGameData and its sibling stores and turns its buttons into window
 * openings or queued red packets. The balance passes through cashLabel, which does its rounding in
 * whole numbers. Between awake and onDestroy the current bar lends its methods to TopCashLabel,
 * FeatureWindows and AsMgr, so other code can refresh it, find the cash text or show a rise
 * without knowing the class. SetUserInfo and the sign-in dot wait for user data; refreshUserBar
 * runs both again.
 */
#include "flow/UIUserInfo.h"

#include <utility>
#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "bridge/AsMgr.h"
#include "core/Analytics.h"
#include "core/FeatureWindows.h"
#include "core/KtGameLanguage.h"
#include "core/ktGameCommonData.h"
#include "economy/CashCredit.h"
#include "economy/RewardWaits.h"
#include "economy/ktGameData.h"
#include "economy/ktGameDayMissonData.h"
#include "economy/ktGameFuliData.h"
#include "economy/ktGameQuickRedPackData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/MenuManager.h"
#include "flow/RedPackQueue.h"
#include "flow/TopCashLabel.h"
#include "flow/TopCashUIMgr.h"

UIUserInfo::Shared& UIUserInfo::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

// The balance is kept to three decimals: read it as whole thousandths, then round half away
// from zero to cents, so a stored 0.005 (a float a hair below it) shows as $0.01.
std::string UIUserInfo::cashLabel(float amount) {
  // llround has no defined result for NaN or infinity, so these are shown as zero.
  if (!std::isfinite(amount)) return "$0.00";
  // The product is taken in double: the float nearest 1.235 gives a value very close to 1235, and
  // llround restores the whole 1235.
  const long long mills = std::llround(static_cast<double>(amount) * 1000.0);
  // Integer division cuts toward zero, so 5 is added with the sign of mills: 1235 gives 1240 / 10
  // = 124, 1234 gives 1239 / 10 = 123, and -1235 gives -124.
  const long long cents = (mills + (mills >= 0 ? 5 : -5)) / 10;
  // The sign is taken off first so that the remainder below cannot be negative. An amount of
  // -0.004 has already become 0 cents and shows as $0.00 without a minus.
  const unsigned long long whole = static_cast<unsigned long long>(cents < 0 ? -cents : cents);
  return fmt::format("{}${}.{:02d}", cents < 0 ? "-" : "", whole / 100, whole % 100);
}

void UIUserInfo::awake() {
  engine::Engine& e = engine();
  Shared& shared = of(e);
  shared._ins = this;
  SetUserInfo();
  if (btnSound) {
    btnSound->setActive(false);
    invoke("ShowSound", 0.5f, [this] { btnSound->setActive(true); });
  }
  updataSigninRedPoint();
  // The time away and in play runs the waits down, each second once however often the bar is made.
  RewardWaits::catchUp(e);
  TopCashLabel& label = TopCashLabel::of(e);
  // These lambdas hold a bare this, which is why onDestroy has to empty the same slots.
  label.worldPosition = [this] { return cashText ? cashText->transform().position() : transform().position(); };
  label.ShowTopCashUI2 = [this](float amount) { ShowTopCashUI2(amount); };
  label.tick = [this](float amount) { addTick(amount); };
  FeatureWindows& windows = FeatureWindows::of(e);
  windows.quickRedPack = [this] { gotoQuickRedPack(); };
  windows.refreshUserBar = [this] {
    SetUserInfo();
    updataSigninRedPoint();
  };
  // The slot is filled just if the bridge exists by now; one created later gets no callback from
  // this awake.
  if (AsMgr* bridge = AsMgr::of(e).ins) bridge->screens.SetUserInfo = [this] { SetUserInfo(); };
}

void UIUserInfo::onDestroy() {
  engine::Engine& e = engine();
  if (headTicket_) PictureFetch::of(e).cancel(std::exchange(headTicket_, 0));
  Shared& shared = of(e);
  // A bar that has been replaced must leave without clearing the slots, which by then serve its
  // successor.
  if (shared._ins != this) return;
  shared._ins = nullptr;
  TopCashLabel& label = TopCashLabel::of(e);
  label.worldPosition = nullptr;
  label.ShowTopCashUI2 = nullptr;
  label.tick = nullptr;
  FeatureWindows& windows = FeatureWindows::of(e);
  windows.quickRedPack = nullptr;
  windows.refreshUserBar = nullptr;
  if (AsMgr* bridge = AsMgr::of(e).ins) bridge->screens.SetUserInfo = nullptr;
}

void UIUserInfo::onEnable() {
  engine::Engine& e = engine();
  const ktGameCommonData& common = ktGameCommonData::of(e);
  if (common.isKtgame_WhiteBag) {
    if (bottomPanel) bottomPanel->setActive(false);
  } else {
    if (btnSignin) btnSignin->setActive(common.open_Signin);
    if (btnWorking) btnWorking->setActive(common.open_Qiandao);
  }
  KtGameLanguage& texts = KtGameLanguage::of(e);
  // Both texts are kept as members so that update need not look them up in each frame; a change of
  // language reaches them at the next onEnable.
  levelTips = texts.GetUIText(41);
  redTimeTips = texts.GetUIText(50);
}

void UIUserInfo::update() {
  engine::Engine& e = engine();
  ktGameData& data = ktGameData::of(e);
  if (cashText) cashText->text = cashLabel(data.getCash());
  const int left = ktGameQuickRedPackData::of(e).GetQuickRedPackTime();
  if (lbRedPack_TimeTips) lbRedPack_TimeTips->text = fmt::format("{} {}", left, redTimeTips);
  if (rewardClick_RedPoint && rewardClick_RedPoint->activeSelf() != (left >= 1)) rewardClick_RedPoint->setActive(left >= 1);
  if (lbLevel) lbLevel->text = levelTips + std::to_string(data.showLevel);
}

void UIUserInfo::SetUserInfo() {
  ktGameData& data = ktGameData::of(engine());
  if (!data.hasUserData()) return;
  const UserInfo& user = data.myUserInfo();
  if (userName) userName->text = user.nickName;
  if (!user.headImgUrl.empty()) GetImage(user_Head, user.headImgUrl);
}

void UIUserInfo::GetImage(engine::Image* image, const std::string& url) {
  if (!image) return;
  PictureFetch& fetch = PictureFetch::of(engine());
  if (headTicket_) fetch.cancel(headTicket_);
  headTicket_ = fetch.GetImage(url, [this, image](const PictureFetch::Result& r) {
    // Zero stands for no fetch under way, so neither onDestroy nor the next GetImage cancels a
    // finished one.
    headTicket_ = 0;
    // With another outcome the image keeps the sprite it had.
    if (r.outcome == PictureFetch::Outcome::Ready) image->sprite = r.picture;
  });
}

void UIUserInfo::updataSigninRedPoint() {
  if (!signin_RedPoint) return;
  ktGameData& data = ktGameData::of(engine());
  if (!data.hasUserData()) return;
  const signinData& s = data.mySigninData();
  // Both conditions are needed: a passed day hides the dot, and so does a signinDay of 8 or more.
  const bool due = s.isPass == 0 && s.signinDay <= 7;
  if (signin_RedPoint->activeSelf() != due) signin_RedPoint->setActive(due);
}

void UIUserInfo::tip(int newsText) {
  if (MenuManager* menus = MenuManager::of(engine()).Instance)
    menus->ShowCommonNews(KtGameLanguage::of(engine()).GetNewsText(newsText));
}

void UIUserInfo::gotoWallatWindow() { FeatureWindows::open(FeatureWindows::of(engine()).wallet); }
void UIUserInfo::gotoSigninWindow() { FeatureWindows::open(FeatureWindows::of(engine()).signin); }
void UIUserInfo::gotoZhuanPan() { FeatureWindows::open(FeatureWindows::of(engine()).luckyWheel); }
void UIUserInfo::gotoMiniWallet() { FeatureWindows::open(FeatureWindows::of(engine()).miniWallet); }
void UIUserInfo::gotoWorking() { FeatureWindows::open(FeatureWindows::of(engine()).work); }
void UIUserInfo::gotoShare() { FeatureWindows::open(FeatureWindows::of(engine()).share); }

void UIUserInfo::gotoNewPalyerWindow() {
  Analytics::of(engine()).send("haoli_click", "1");
  FeatureWindows::open(FeatureWindows::of(engine()).newPlayerGift);
}

// The bonus window decides itself whether its wait is over.
void UIUserInfo::gotoClickReward() {
  Analytics::of(engine()).send("haoli_click", "1");
  const FuliData& bonus = ktGameFuliData::of(engine()).myData;
  // The order decides the answer: with no times left the player gets the tip even if PlayTime is
  // still running, and with times left a running PlayTime ends the call silently.
  if (bonus.timeNum <= 0) {
    tip(13);
    return;
  }
  if (bonus.PlayTime > 0) return;
  FeatureWindows::open(FeatureWindows::of(engine()).timedBonus);
}

void UIUserInfo::gotoQuickRedPack() {
  if (ktGameQuickRedPackData::of(engine()).GetQuickRedPackTime() <= 0) {
    tip(13);
    return;
  }
  redPackQueue::push(engine(), QuickRedPackName);
}

void UIUserInfo::addCash(float num) {
  engine::Engine& e = engine();
  CashCredit::credit(e, num, QuickRedPackName);
  if (MenuManager* menus = MenuManager::of(e).Instance; menus && menus->cashWindow) menus->cashWindow->setActive(true);
  // The day's mission and the used packet are booked together with the credit, not when
  // gotoQuickRedPack queues the packet.
  ktGameDayMissonData::of(e).addDay_MissonData("linghongbao");
  ktGameCommonData::of(e).popoCash = 0;
  ktGameQuickRedPackData::of(e).userQuickRedPackTime();
}

void UIUserInfo::ShowTopCashUI2(float amount) {
  if (TopCashUI) TopCashUI->showItem(amount);
}

void UIUserInfo::addTick(float amount) {
  if (TopCashUI) TopCashUI->addTick(amount);
}
