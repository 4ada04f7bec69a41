/*
 * Runs the tap game of the bonus window: a press asks for a rewarded video, its answer starts a
 * countdown, and the presses after that are counted until the time runs out and payOut turns the
 * count into lives or cash. isStart and isWait tell the phases apart: both are false before the
 * game, both true in the countdown, and only isStart is true while taps count. The same button
 * serves all phases, so inputOk reads these flags before it acts. onEnable resets them, so a
 * window that went away in mid-game opens afresh.
 */
#include "daily/LuckyWheel.h"
#include "daily/TimedBonusWindow.h"

#include "bridge/HostBridge.h"
#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "economy/DailyAllowance.h"
#include "economy/MissionActivity.h"
#include "economy/Player.h"
#include "economy/RewardWaits.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/MenuManager.h"
#include "flow/PlayerProgress.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "work/WorkStore.h"

namespace {

// A strike counts as two taps, so a press is worth 0.9 × 1 + 0.1 × 2 = 1.1 taps on average.
constexpr float kStrikeChance = 0.1f;
constexpr float kBarWidth = 700.f;
constexpr float kStrikeSeconds = 0.6f;
constexpr const char* kHowTo = "看完视频后，在时间结束前尽快点击按钮！点得越多，奖励越多。";
constexpr const char* kTooFew = "还差一点,下次继续努力";

void show(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void tip(engine::Engine& e, const std::string& text) {
  if (MenuManager* menus = MenuManager::of(e).current) menus->ShowCommonNews(text);
}

}  // namespace

// Fills in a straight line between thresholds, so the bar meets a mark just as its reward is
// earned: 20 taps give 5 / 10 × 0.31 + 0.21 = 0.365. The cast comes before the division, which
// would otherwise drop the fraction. From 40 taps on the bar is full.
float TimedBonusWindow::barFill(int n) {
  const auto& t = inputRewardNumList;
  const auto& f = fillAmountList;
  if (n < t[0]) return static_cast<float>(n) / t[0] * f[0];
  if (n < t[1]) return static_cast<float>(n - t[0]) / (t[1] - t[0]) * (f[1] - f[0]) + f[0];
  if (n < t[2]) return static_cast<float>(n - t[1]) / (t[2] - t[1]) * (f[2] - f[1]) + f[1];
  return 1.f;
}

void TimedBonusWindow::onEnable() {
  RewardWaits::catchUp(engine());
  isStart = false;
  isWait = false;
  show(parts.maskBG, false);
  show(parts.handTips, false);
  show(parts.inputTips, false);
  show(parts.btnInputTips, false);
  show(parts.WaitTimeStart, false);
  if (parts.lbWaitTime) parts.lbWaitTime->gameObject().setActive(false);
  show(parts.btnStartTips, true);
  // payOut sets this after too few taps, and only opening the window again clears it.
  finished = false;
  if (parts.lbHowTo) {
    // payOut writes its result into this same label, so the instructions have to be put back.
    parts.lbHowTo->text = Texts::of(engine()).inLanguage(kHowTo);
    parts.lbHowTo->gameObject().setActive(true);
  }
  if (parts.Imgprogress) {
    parts.Imgprogress->setFillAmount(0);
    // The children are strikes of an earlier game; inactive ones are free for showStrike to use
    // again.
    for (engine::Transform* child : parts.Imgprogress->transform().children()) child->gameObject().setActive(false);
  }
  showPlayTime();
}

void TimedBonusWindow::showPlayTime() {
  if (parts.lbPlayTime) parts.lbPlayTime->text = Texts::of(engine()).format("今日剩余：{}", DailyAllowance::timedBonus(engine()).usesLeft());
}

void TimedBonusWindow::inputOk() {
  if (finished) return;
  engine::Engine& e = engine();
  if (isStart) {
    // Presses during the countdown are swallowed: they neither count nor ask for another video.
    if (isWait) return;
    const bool strike = e.random().value() < kStrikeChance;
    addNum += strike ? 2 : 1;
    const float fill = barFill(addNum);
    if (parts.Imgprogress) parts.Imgprogress->setFillAmount(fill);
    if (strike) showStrike(fill);
    return;
  }
  DailyAllowance& timedBonus = DailyAllowance::timedBonus(e);
  if (timedBonus.waitSeconds() > 0) {
    tip(e, "活动尚未开始");
    close();
    return;
  }
  if (!timedBonus.hasUse()) {
    tip(e, "请明天再来");
    close();
    return;
  }
  Analytics::of(e).send(names::analytics::daily::kTimedBonusClick, "1");
  GameSettings& common = GameSettings::of(e);
  common.video_Type = names::analytics::video::label::kTimedBonus;
  common.video_Type_cn = "福利";
  HostBridge* bridge = HostBridge::of(e).current;
  // Without a host there is no video, so no game starts and no use is spent.
  if (!bridge) return;
  // The answer may come after the window is gone: then there is no game to play and nothing
  // is spent.
  engine::WeakRef<TimedBonusWindow> self(this);
  bridge->showVideoAd([self, &e] {
    TimedBonusWindow* w = self.get();
    // isStart is set only by the answer, so two videos can be asked for before the first one
    // answers. An answer that finds a game running is dropped and spends nothing.
    if (!w || w->isStart || !w->gameObject().activeInHierarchy()) return;
    w->toWait();
    DailyAllowance& timedBonus = DailyAllowance::timedBonus(e);
    // The use is spent before showPlayTime reads usesLeft, so the label shows the new count.
    timedBonus.spendUse();
    Analytics::of(e).send(names::analytics::daily::kTimedBonusClaimed, "1");
    w->showPlayTime();
    timedBonus.startWait();
  });
}

void TimedBonusWindow::toWait() {
  isStart = true;
  isWait = true;
  show(parts.maskBG, true);
  show(parts.handTips, true);
  show(parts.inputTips, true);
  show(parts.btnInputTips, true);
  show(parts.btnStartTips, false);
  if (parts.lbHowTo) parts.lbHowTo->gameObject().setActive(false);
  if (parts.lbWaitTime) {
    parts.lbWaitTime->gameObject().setActive(true);
    parts.lbWaitTime->text = "3";
  }
  addNum = 0;
  if (parts.Imgprogress) parts.Imgprogress->setFillAmount(0);
  // The length is drawn before the countdown, but update leaves it alone until isWait clears, so
  // the three seconds are not taken from it.
  delTime = engine().random().range(minTime, MaxTime);
  popupFlow::sound(engine(), "fuliWav");
  startRoutine(countdown());
}

engine::Routine TimedBonusWindow::countdown() {
  for (const char* digit : {"3", "2", "1"}) {
    if (parts.lbWaitTime) parts.lbWaitTime->text = digit;
    co_await engine::waitSeconds(1);
  }
  // Taps count and delTime runs from here on, while the start mark still shows for another second;
  // that second is part of the tapping time.
  isWait = false;
  show(parts.maskBG, false);
  show(parts.handTips, false);
  if (parts.lbWaitTime) parts.lbWaitTime->gameObject().setActive(false);
  show(parts.WaitTimeStart, true);
  co_await engine::waitSeconds(1);
  show(parts.WaitTimeStart, false);
}

void TimedBonusWindow::update() {
  if (!isStart || isWait) return;
  delTime -= engine().time().deltaTime;
  if (delTime > 0) return;
  // Cleared before the payout, so this branch runs once a game and CloseWindow works again if the
  // window stays open.
  isStart = false;
  payOut();
}

void TimedBonusWindow::payOut() {
  engine::Engine& e = engine();
  // The game counts for the missions whatever the number of taps.
  MissionActivity::of(e).addDay_MissionData("fuli");
  WorkStore::of(e).AddMissionProgress(4, 1);
  const auto& t = inputRewardNumList;
  show(parts.btnInputTips, false);
  show(parts.inputTips, false);
  show(parts.btnStartTips, true);
  if (addNum < t[0]) {
    // The window stays with the result and its button is spent until it is opened again: the
    // taps still coming at it are the window's, and only its Close takes it away.
    finished = true;
    show(parts.btnStartTips, false);
    if (parts.lbHowTo) {
      parts.lbHowTo->text = Texts::of(e).inLanguage(kTooFew);
      parts.lbHowTo->gameObject().setActive(true);
    }
    tip(e, kTooFew);
    return;
  }
  PlayerProgress::Shared& lives = PlayerProgress::of(e);
  MenuManager* menus = MenuManager::of(e).current;
  // The bonus window goes before a reward popup opens. addNum keeps its value until the next
  // toWait, so the tiers below can still read it: 15 to 24 taps give one life, 25 to 39 two, and
  // 40 or more two lives and cash.
  close();
  if (addNum < t[1]) {
    lives.AddLife(1);
    if (menus) menus->showReward(0);
  } else if (addNum < t[2]) {
    lives.AddLife(2);
    if (menus) menus->showReward(1);
  } else {
    // The cash box pays as "福利" when the player closes it.
    lives.AddLife(2);
    Player& data = Player::of(e);
    if (menus) menus->showReward_Sp1(data.capBalance(luckyWheel::cashPrize(e, e.random())));
  }
}

void TimedBonusWindow::showStrike(float fill) {
  if (!parts.Imgprogress) return;
  // Takes the first inactive strike and creates one only when all are still showing, so quick
  // strikes in a row each get their own picture.
  engine::GameObject* strike = nullptr;
  for (engine::Transform* child : parts.Imgprogress->transform().children())
    if (!child->gameObject().activeSelf()) {
      strike = &child->gameObject();
      break;
    }
  if (!strike) strike = engine().instantiate("Prefabs/ClickRewardStrike", &parts.Imgprogress->transform());
  if (!strike) return;
  strike->setActive(true);
  auto* rect = strike->getComponent<engine::RectTransform>();
  if (rect) rect->setAnchoredPosition({fill * kBarWidth - kBarWidth / 2, 0});
  // A reused strike was left at full size by its last tween, so it is shrunk again before it
  // grows.
  strike->transform().setLocalScale({0.4f, 0.4f});
  // The tween goes with the tip, so the callback never outlives it.
  engine::tween::scale(strike->transform(), 1.f, kStrikeSeconds)
      .setEase(engine::Ease::OutBack)
      .onComplete([strike] { strike->setActive(false); });
}

void TimedBonusWindow::CloseWindow() {
  if (isStart) return;
  close();
}

// Goes through the popup's own closing when there is a Popup component, and otherwise just hides
// the object. It does not look at isStart; CloseWindow does that for the player's button.
void TimedBonusWindow::close() {
  if (Popup* handler = getComponent<Popup>())
    handler->CloseMenu();
  else
    gameObject().setActive(false);
}
