/*
 * Pays out queued red packets one at a time. Each opening takes the front entry of
 * myOpenRedPackWindowData, works out its amount and starts a timed reveal of the close button. The
 * collect button leads to pay(), at once or after a video answer, and the close button to
 * closeMenu(), which reopens the window while entries remain and otherwise resumes the flow by
 * gameType. settled_ joins these paths: once one has finished, later taps and answers do nothing
 * until the next opening.
 */
#include "flow/GetRedPackCash.h"

#include <fmt/format.h>

#include "bridge/AsMgr.h"
#include "bridge/KtGameADData.h"
#include "bridge/KtGameHrAdData.h"
#include "core/Analytics.h"
#include "core/GameStatus.h"
#include "core/ktGameCommonData.h"
#include "economy/CashCredit.h"
#include "economy/ktGameData.h"
#include "economy/ktGameDayMissonData.h"
#include "economy/ktGameQuickRedPackData.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "flow/GameEvent.h"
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

// False without a menu manager or a cash window, so a scene that lacks them does not block
// collecting.
bool cashWindowOpen(engine::Engine& e) {
  const MenuManager* menus = MenuManager::of(e).Instance;
  return menus && menus->cashWindow && menus->cashWindow->activeInHierarchy();
}

}  // namespace

void GetRedPackCash::onEnable() {
  engine::Engine& e = engine();
  parts.texts.fill(e);
  ktGameCommonData& common = ktGameCommonData::of(e);
  settled_ = false;
  // Kept for the whole opening, because the hand hint and the collect button must also stay idle
  // when there is no packet.
  empty_ = common.myOpenRedPackWindowData.empty();
  if (empty_) {
    // Nothing to show: close on the next frame, which resumes the level flow.
    invoke("CloseEmpty", 0, [this] { closeMenu(); });
    return;
  }
  ORPWD = common.myOpenRedPackWindowData.front();
  // The entry is used up on opening, so closing the window without collecting does not bring it
  // back.
  common.myOpenRedPackWindowData.erase(common.myOpenRedPackWindowData.begin());
  ktGameData& data = ktGameData::of(e);
  addCashNum = data.saveLineCash(data.calculationCash(e.random()));
  // With addCashNum 0.5 and a power of 3 the label reads 1.5元, and pay() credits that same 1.5.
  addDoubleCashNum = addCashNum * static_cast<float>(data.getCashPower());
  setText(parts.lbDoubleCash, fmt::format("{}元", addDoubleCashNum));
  show(parts.btnClose, false);
  show(parts.HandTips, false);
  // A reveal still pending from an earlier opening could show the button before this packet's 3
  // seconds are over.
  cancelInvoke("ShowClose");
  invoke("ShowClose", kCloseAfterSeconds, [this] { show(parts.btnClose, true); });
}

void GetRedPackCash::OnAnimationFinished() { show(parts.HandTips, !empty_); }

void GetRedPackCash::doubleGetCash() {
  engine::Engine& e = engine();
  if (settled_ || empty_ || cashWindowOpen(e)) return;
  AsMgr* bridge = AsMgr::of(e).ins;
  if (!bridge) return;
  const std::string name = ORPWD.name;
  const Analytics& analytics = Analytics::of(e);
  if (name == redPackQueue::kGood) {
    analytics.send("good_success", "1");
    if (KtGameHrAdData::of(e).isShowGoodAD()) {
      analytics.send("chapin", "good");
      bridge->showInterstitialAdWaitTime(ktGameCommonData::of(e).interstitialOpenDelayTime);
    }
    // A good packet does not wait for the interstitial: it is paid whether or not one was
    // requested.
    pay();
    return;
  }
  if (name == redPackQueue::kGreat) analytics.send("perfect_success", "1");
  // The video type of the last request stays: these packets do not label theirs.
  bridge->showVideoAd([self = engine::WeakRef<GetRedPackCash>(this), name, &e] {
    // Paid once, and only for the packet that asked: a late answer finds it settled or gone.
    GetRedPackCash* window = self.get();
    if (!window || window->settled_ || window->ORPWD.name != name || !window->gameObject().activeInHierarchy()) return;
    ktGameCommonData& common = ktGameCommonData::of(e);
    // The counters change only in the answer, so a request without one leaves popoCash and the
    // popo count as they were.
    if (name == redPackQueue::kClaim) {
      ktGameDayMissonData::of(e).addDay_MissonData("linghongbao");
      common.popoCash = 0;
      ktGameQuickRedPackData::of(e).userQuickRedPackTime();
    } else if (name == redPackQueue::kPopo) {
      Analytics::of(e).send("new_qipao_success", "1");
      ktGameData::of(e).addPopoRedPack(-1);
      common.popoCash = 0;
    }
    window->pay();
  });
}

// Unlike closeMenu(), this goes on neither to the next queued packet nor to the level flow: it
// credits the multiplied amount and brings up the cash window.
void GetRedPackCash::pay() {
  engine::Engine& e = engine();
  settled_ = true;
  gameObject().setActive(false);
  CashCredit::credit(e, addDoubleCashNum, ORPWD.name);
  if (MenuManager* menus = MenuManager::of(e).Instance; menus && menus->cashWindow) menus->cashWindow->setActive(true);
}

void GetRedPackCash::baseGetCash() {
  if (settled_) return;
  KtGameADData::of(engine()).showCloseAD();
  closeMenu();
}

void GetRedPackCash::closeMenu() {
  engine::Engine& e = engine();
  settled_ = true;
  gameObject().setActive(false);
  ktGameCommonData& common = ktGameCommonData::of(e);
  if (!common.myOpenRedPackWindowData.empty()) {
    // Off and on again runs onEnable(), which takes the next entry and clears settled_. With two
    // entries left the window opens twice more before the flow resumes.
    gameObject().setActive(true);
    return;
  }
  GameEvent* events = GameEvent::of(e).Instance;
  if (common.gameType == "pass") {
    if (events) events->ShowWin();
  } else if (common.gameType == "Fail") {
    setGameStatus(e, GameState::PreFailed);
  }
}
