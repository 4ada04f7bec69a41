/*
 * Shows one waiting packet at a time and settles it by paying or by closing. doubleGetCash leads
 * to pay(), at once for GOOD praise and after a video for the other kinds, while baseGetCash gives
 * the packet up through closeMenu(). settled_ keeps a packet from being paid twice. closeMenu()
 * shows the next packet if one waits and otherwise moves the level on.
 */
#include "flow/RedPackWindow.h"

#include "bridge/AdStrategy.h"
#include "bridge/HostBridge.h"
#include "bridge/InterstitialPacing.h"
#include "core/Analytics.h"
#include "core/CashText.h"
#include "core/GameSettings.h"
#include "core/GameStatus.h"
#include "core/Names.h"
#include "economy/CashCredit.h"
#include "economy/DailyAllowance.h"
#include "economy/MissionActivity.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "flow/GameStateMachine.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"
#include "flow/RedPackQueue.h"

namespace {

constexpr float kCloseAfterSeconds = 3.f;

void setText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

void show(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

bool cashWindowOpen(engine::Engine& e) {
  const MenuManager* menus = MenuManager::of(e).current;
  return menus && menus->CashWindow && menus->CashWindow->activeInHierarchy();
}

}  // namespace

// Each activation stands for a new packet, so all state of the previous one is reset here.
void RedPackWindow::onEnable() {
  engine::Engine& e = engine();
  parts.texts.fill(e);
  GameSettings& common = GameSettings::of(e);
  settled_ = false;
  empty_ = common.myOpenRedPackWindowData.empty();
  if (empty_) {
    // Nothing to show: close on the next frame, which resumes the level flow.
    invoke("CloseEmpty", 0, [this] { closeMenu(); });
    return;
  }
  ORPWD = common.myOpenRedPackWindowData.front();
  // The packet leaves the queue when it is shown, not when it is paid, so one that is closed
  // unpaid does not come back.
  common.myOpenRedPackWindowData.erase(common.myOpenRedPackWindowData.begin());
  Player& data = Player::of(e);
  addCashNum = data.capBalance(data.calculationCash(e.random()));
  // Drawn once per packet: the label shows this amount and pay() credits the same one. The cap
  // applies before the factor, so a capped draw of 0.5 with a cash power of 2 pays 1.
  addDoubleCashNum = addCashNum * static_cast<float>(data.getCashPower());
  setText(parts.lbDoubleCash, cashText(e, addDoubleCashNum));
  show(parts.btnClose, false);
  show(parts.HandTips, false);
  // A timer left from a packet that was up for 2 s would otherwise bring the close button 1 s into
  // this one.
  cancelInvoke("ShowClose");
  invoke("ShowClose", kCloseAfterSeconds, [this] { show(parts.btnClose, true); });
}

void RedPackWindow::OnAnimationFinished() { show(parts.HandTips, !empty_); }

void RedPackWindow::doubleGetCash() {
  engine::Engine& e = engine();
  if (settled_ || empty_ || cashWindowOpen(e)) return;
  HostBridge* bridge = HostBridge::of(e).current;
  if (!bridge) return;
  const std::string name = ORPWD.name;
  const Analytics& analytics = Analytics::of(e);
  if (name == redPackQueue::kGood) {
    analytics.send(names::analytics::packet::kGoodClaimed, "1");
    // The interstitial does not decide the payment: GOOD is paid whether or not one is due,
    // without waiting for it to end.
    if (InterstitialPacing::of(e).goodAdDue()) {
      analytics.send(names::analytics::packet::kInterstitial, "good");
      bridge->showInterstitialAdWaitTime(GameSettings::of(e).interstitialOpenDelayTime);
    }
    pay();
    return;
  }
  if (name == redPackQueue::kGreat) analytics.send(names::analytics::packet::kGreatClaimed, "1");
  // The video type of the last request stays: these packets do not label theirs.
  bridge->showVideoAd([self = engine::WeakRef<RedPackWindow>(this), name, &e] {
    // Paid once, and only for the packet that asked: a late answer finds it settled or gone.
    RedPackWindow* window = self.get();
    // The same window object serves later packets, so being alive is not enough: an answer is
    // turned away when a packet of another kind has taken its place.
    if (!window || window->settled_ || window->ORPWD.name != name || !window->gameObject().activeInHierarchy()) return;
    GameSettings& common = GameSettings::of(e);
    if (name == redPackQueue::kClaim) {
      // The day's uses were checked when the claim was queued; one spent since pays nothing.
      common.popoCash = 0;
      // The use is spent only once the video has been answered. If that fails, closeMenu() still
      // moves the queue and the level on.
      if (!DailyAllowance::quickRedPack(e).spendUseAndWait()) {
        window->closeMenu();
        return;
      }
      MissionActivity::of(e).addDay_MissionData("linghongbao");
    } else if (name == redPackQueue::kPopo) {
      Analytics::of(e).send(names::analytics::packet::kCounterClaimed, "1");
      Player::of(e).addFloatingRedPacks(-1);
      common.popoCash = 0;
    }
    window->pay();
  });
}

bool RedPackWindow::showing(const std::string& kind) const {
  // ORPWD keeps the last packet after the window hides, so the name alone would not prove that it
  // is on show.
  return gameObject().activeInHierarchy() && !settled_ && !empty_ && ORPWD.name == kind;
}

void RedPackWindow::pay() {
  engine::Engine& e = engine();
  settled_ = true;
  // Hidden directly and not through closeMenu(), which would bring up the next packet or move the
  // level on before the cash window has been seen.
  gameObject().setActive(false);
  CashCredit::credit(e, addDoubleCashNum, ORPWD.name);
  if (MenuManager* menus = MenuManager::of(e).current; menus && menus->CashWindow) menus->CashWindow->setActive(true);
}

void RedPackWindow::baseGetCash() {
  if (settled_) return;
  AdStrategy::of(engine()).showCloseAD();
  closeMenu();
}

void RedPackWindow::closeMenu() {
  engine::Engine& e = engine();
  settled_ = true;
  gameObject().setActive(false);
  GameSettings& common = GameSettings::of(e);
  if (!common.myOpenRedPackWindowData.empty()) {
    // Switching off and on again makes onEnable run and take the next packet. The return holds the
    // level back until the queue is empty.
    gameObject().setActive(true);
    return;
  }
  GameStateMachine* events = GameStateMachine::of(e).current;
  // Only a decided level is moved on; with another gameType the window just closes and play
  // continues.
  if (common.gameType == "pass") {
    if (events) events->ShowWin();
  } else if (common.gameType == "Fail") {
    setGameStatus(e, GameState::PreFailed);
  }
}
