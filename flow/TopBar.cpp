/*
 * Runs the user bar of a level: update redraws balance, level and remaining red envelopes from the
 * economy data, and button presses go on to the feature windows or the red packet queue. awake
 * registers the bar as the current one and hands callbacks that capture it to TopCashLabel,
 * FeatureWindows and the host bridge; onDestroy takes them back. Amounts to show over the balance
 * come in through those callbacks and end in TopCashUI. User data may be absent, in which case
 * name, head and sign-in dot stay as they are.
 */
#include "flow/TopBar.h"

#include <utility>

#include <chrono>
#include <cmath>

#include "bridge/HostBridge.h"
#include "core/Analytics.h"
#include "core/CashText.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "economy/CashCredit.h"
#include "economy/DailyAllowance.h"
#include "economy/MissionActivity.h"
#include "economy/Player.h"
#include "economy/RewardWaits.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"
#include "flow/RedPackQueue.h"
#include "flow/ShownName.h"
#include "flow/TopCashLabel.h"
#include "flow/TopCashRises.h"

TopBar::Shared& TopBar::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

// The balance is kept to three decimals: read it as whole thousandths, then round half away
// from zero to cents, so a stored 0.005 (a float a hair below it) shows as $0.01.
void TopBar::awake() {
  engine::Engine& e = engine();
  Shared& shared = of(e);
  // The last bar to wake takes over; onDestroy compares against this to tell whether the callbacks
  // set below are still its own.
  shared.current = this;
  SetUserInfo();
  if (btnSound) {
    btnSound->setActive(false);
    invoke("ShowSound", 0.5f, [this] { btnSound->setActive(true); });
  }
  updataSigninRedPoint();
  // The time away and in play runs the waits down, each second once however often the bar is made.
  RewardWaits::catchUp(e);
  TopCashLabel& label = TopCashLabel::of(e);
  // Flying packets aim at the cash text, or at the bar's own position when no text is assigned.
  // The position is asked for at call time, so it follows a bar that moves.
  label.worldPosition = [this] { return cashText ? cashText->transform().position() : transform().position(); };
  label.ShowTopCashUI2 = [this](float amount) { ShowTopCashUI2(amount); };
  label.tick = [this](float amount) { addTick(amount); };
  FeatureWindows& windows = FeatureWindows::of(e);
  windows.quickRedPack = [this] { gotoQuickRedPack(); };
  windows.refreshUserBar = [this] {
    SetUserInfo();
    updataSigninRedPoint();
  };
  if (HostBridge* bridge = HostBridge::of(e).current) bridge->screens.SetUserInfo = [this] { SetUserInfo(); };
}

void TopBar::onDestroy() {
  engine::Engine& e = engine();
  // A fetch still under way would call back into a destroyed bar. exchange clears the ticket and
  // passes on its old value in one step.
  if (headTicket_) PictureFetch::of(e).cancel(std::exchange(headTicket_, 0));
  Shared& shared = of(e);
  // If a newer bar has woken meanwhile, the callbacks point at that one and must stay.
  if (shared.current != this) return;
  shared.current = nullptr;
  TopCashLabel& label = TopCashLabel::of(e);
  label.worldPosition = nullptr;
  label.ShowTopCashUI2 = nullptr;
  label.tick = nullptr;
  FeatureWindows& windows = FeatureWindows::of(e);
  windows.quickRedPack = nullptr;
  windows.refreshUserBar = nullptr;
  if (HostBridge* bridge = HostBridge::of(e).current) bridge->screens.SetUserInfo = nullptr;
}

void TopBar::onEnable() {
  engine::Engine& e = engine();
  const GameSettings& common = GameSettings::of(e);
  // With this flag the whole bottom panel goes, so its two buttons need no setting of their own.
  if (common.isKtgame_WhiteBag) {
    if (bottomPanel) bottomPanel->setActive(false);
  } else {
    if (btnSignin) btnSignin->setActive(common.open_Signin);
    if (btnWorking) btnWorking->setActive(common.open_Qiandao);
  }
  Texts& texts = Texts::of(e);
  levelTips = texts.GetUIText(41);
}

void TopBar::update() {
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  if (cashText) cashText->text = ::cashText(e, data.getCash());
  const int left = DailyAllowance::quickRedPack(e).usesLeft();
  if (lbRedPack_TimeTips) lbRedPack_TimeTips->text = Texts::of(e).format("{} red envelopes left today", left);
  // The dot is switched just when its state differs, which spares a setActive call in each frame;
  // one envelope left shows it, none hides it.
  if (rewardClick_RedPoint && rewardClick_RedPoint->activeSelf() != (left >= 1)) rewardClick_RedPoint->setActive(left >= 1);
  if (lbLevel) lbLevel->text = levelTips + std::to_string(popupFlow::playedLevelNumber(e));
}

void TopBar::SetUserInfo() {
  Player& data = Player::of(engine());
  if (!data.hasUserData()) return;
  const AccountInfo& user = data.myUserInfo();
  if (userName) userName->text = shownName(Texts::of(engine()), user);
  if (!user.headImgUrl.empty()) GetImage(user_Head, user.headImgUrl);
}

void TopBar::GetImage(engine::Image* image, const std::string& url) {
  if (!image) return;
  PictureFetch& fetch = PictureFetch::of(engine());
  // One ticket serves all requests, so a new one drops the old; otherwise a slow earlier picture
  // could arrive last and replace the newer one.
  if (headTicket_) fetch.cancel(headTicket_);
  headTicket_ = fetch.GetImage(url, [this, image](const PictureFetch::Result& r) {
    headTicket_ = 0;
    if (r.outcome == PictureFetch::Outcome::Ready) image->sprite = r.picture;
  });
}

void TopBar::updataSigninRedPoint() {
  if (!signin_RedPoint) return;
  Player& data = Player::of(engine());
  if (!data.hasUserData()) return;
  const SigninState& s = data.record().signin;
  // Day 7 not yet signed still shows the dot; from signinDay 8 on it stays hidden.
  const bool due = s.signedToday == 0 && s.signinDay <= 7;
  if (signin_RedPoint->activeSelf() != due) signin_RedPoint->setActive(due);
}

void TopBar::tip(int newsText) {
  if (MenuManager* menus = MenuManager::of(engine()).current)
    menus->ShowCommonNews(Texts::of(engine()).GetNewsText(newsText));
}

void TopBar::gotoWallatWindow() { FeatureWindows::open(FeatureWindows::of(engine()).wallet); }
void TopBar::gotoSigninWindow() { FeatureWindows::open(FeatureWindows::of(engine()).signin); }
void TopBar::gotoZhuanPan() { FeatureWindows::open(FeatureWindows::of(engine()).luckyWheel); }
void TopBar::gotoMiniWallet() { FeatureWindows::open(FeatureWindows::of(engine()).miniWallet); }
void TopBar::gotoWorking() { FeatureWindows::open(FeatureWindows::of(engine()).work); }
void TopBar::gotoShare() { FeatureWindows::open(FeatureWindows::of(engine()).share); }

void TopBar::gotoNewPalyerWindow() {
  Analytics::of(engine()).send(names::analytics::daily::kMissionsClick, "1");
  FeatureWindows::open(FeatureWindows::of(engine()).newPlayerGift);
}

// The bonus window decides itself whether its wait is over.
void TopBar::gotoTimedBonus() {
  Analytics::of(engine()).send(names::analytics::daily::kMissionsClick, "1");
  const DailyAllowance& bonus = DailyAllowance::timedBonus(engine());
  // Uses are checked before the wait: a spent bonus answers with a tip, while one still waiting
  // returns without a word.
  if (bonus.usesLeft() <= 0) {
    tip(13);
    return;
  }
  if (bonus.waitSeconds() > 0) return;
  FeatureWindows::open(FeatureWindows::of(engine()).timedBonus);
}

void TopBar::gotoQuickRedPack() {
  if (DailyAllowance::quickRedPack(engine()).usesLeft() <= 0) {
    tip(13);
    return;
  }
  // This merely queues the packet; the use is counted in addCash, when the money is credited.
  redPackQueue::push(engine(), QuickRedPackName);
}

void TopBar::addCash(float num) {
  engine::Engine& e = engine();
  CashCredit::credit(e, num, QuickRedPackName);
  if (MenuManager* menus = MenuManager::of(e).current; menus && menus->CashWindow) menus->CashWindow->setActive(true);
  MissionActivity::of(e).addDay_MissionData("linghongbao");
  GameSettings::of(e).popoCash = 0;
  DailyAllowance::quickRedPack(e).spendUseAndWait();
}

void TopBar::ShowTopCashUI2(float amount) {
  if (TopCashUI) TopCashUI->showItem(amount);
}

void TopBar::addTick(float amount) {
  if (TopCashUI) TopCashUI->addTick(amount);
}
