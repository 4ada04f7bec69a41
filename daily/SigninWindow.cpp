/*
 * Runs the two sign-in claims and draws their state. A claim comes in two halves: the button
 * method checks the record and requests a video, and the video's success action checks again
 * before it changes anything. The seven-day claim pays cash and closes the window; the continuous
 * one only advances the count and redraws. Progress is read from the user record, not kept in the
 * window.
 */
#include "daily/DailySignin.h"
#include "daily/SigninWindow.h"

#include <string>

#include "core/Analytics.h"
#include "core/CashText.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "daily/DailyKit.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Text.h"

namespace {

namespace label = names::analytics::video::label;

void setText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

void show(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

// Hides both masks first, so marks from an earlier draw do not linger. With signinDay = 3, days 1
// and 2 show as claimed, day 3 as claimable until it is signed today and as claimed after that,
// and later days show neither.
void SigninDay::switchMask(int reward) {
  engine::Engine& e = engine();
  show(parts.chooseMask, false);
  show(parts.GetMask, false);
  setText(parts.lbDay, std::to_string(day) + daily::uiText(e, 30));
  setText(parts.lbReward, cashText(e, static_cast<float>(reward)));
  Player& data = Player::of(e);
  if (!data.hasUserData()) return;
  const SigninState& s = data.record().signin;
  if (day < s.signinDay)
    show(parts.GetMask, true);
  else if (day == s.signinDay)
    show(s.signedToday != 0 ? parts.GetMask : parts.chooseMask, true);
}

void SigninWindow::onEnable() {
  engine::Engine& e = engine();
  setText(parts.lbTitle, daily::uiText(e, 19));
  setText(parts.lbBtnTips1, daily::uiText(e, 19));
  setText(parts.lbBtnTips2, daily::uiText(e, 19));
  setText(parts.lbMiniTitle1, daily::uiText(e, 35));
  setText(parts.lbMiniTitle2, daily::uiText(e, 36));
  // Lets the badge animation play again each time the window is enabled.
  animationStarted_ = false;
  UpdateData();
}

void SigninWindow::update() {
  // Tried again on later updates until the skeleton is valid, then started once.
  if (animationStarted_ || !parts.animation || !parts.animation->valid()) return;
  parts.animation->setAnimation(AnimationName, false);
  animationStarted_ = true;
}

int SigninWindow::shownContinueDay() const {
  const SigninState& s = Player::of(engine()).record().signin;
  // streakDay leaves out today's sign-in: a stored 4 shows as 5 once today is signed.
  return s.streakDay + (s.streakSignedToday == 1 ? 1 : 0);
}

void SigninWindow::UpdateData() {
  engine::Engine& e = engine();
  if (!Player::of(e).hasUserData()) return;
  const std::string maxDay = std::to_string(GameSettings::of(e).maxContinueDay);
  setText(parts.lbMaxDay, daily::uiText(e, 31) + " " + maxDay + " " + daily::uiText(e, 32));
  setText(parts.lbContinueDay, daily::uiText(e, 33) + " <color=#EB564F>" + std::to_string(shownContinueDay()) + "/" +
                                   maxDay + "</color> " + daily::uiText(e, 34));
  for (std::size_t i = 0; i < parts.signinItemList.size() && i < parts.signinRewardList.size(); ++i)
    if (SigninDay* cell = parts.signinItemList[i]) cell->switchMask(parts.signinRewardList[i]);
}

void SigninWindow::getSigninReward() {
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  if (!data.hasUserData()) return;
  const SigninState& s = data.record().signin;
  // After the last calendar day, for instance signinDay = 8 with seven cells, there is nothing to
  // claim, so no video is requested.
  if (s.signinDay > static_cast<int>(parts.signinItemList.size())) {
    daily::tip(e, daily::newsText(e, 6));
    return;
  }
  if (s.signedToday == 1) {
    daily::tip(e, daily::newsText(e, 7));
    return;
  }
  // The window may go away while the video runs; the weak reference then turns the answer into a
  // no-op.
  daily::requestVideo(e, label::kSignin, "普通签到", [self = engine::WeakRef<SigninWindow>(this)] {
    if (SigninWindow* w = self.get()) w->addSigninReward();
  });
}

void SigninWindow::addSigninReward() {
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  // A second answer for the same day pays nothing.
  if (!data.hasUserData() || data.record().signin.signedToday != 0) return;
  const int day = data.record().signin.signinDay;
  // The day counts from 1 and the rewards from 0, so day 3 reads entry 2; the range check must
  // come before that index.
  if (day < 1 || day > static_cast<int>(parts.signinRewardList.size())) return;
  Analytics::of(e).send(names::analytics::daily::kSigninClaimed, std::to_string(day));
  const float reward = data.capBalance(static_cast<float>(parts.signinRewardList[static_cast<std::size_t>(day - 1)]));
  // Signing the day is handed to payCash() as an action. It captures the engine and not the
  // window, which is closed just below.
  daily::payCash(e, reward, "Check-in reward", [&e] { dailySignin::signToday(e); });
  FeatureWindows::open(FeatureWindows::of(e).refreshUserBar);
  daily::closePopup(gameObject());
}

void SigninWindow::getContinueSigninReward() {
  engine::Engine& e = engine();
  if (!Player::of(e).hasUserData()) return;
  // The full count is tested before today's sign-in, so on the day that completes it a further
  // click gets the text for a finished streak, not the one for a day already signed.
  if (shownContinueDay() >= GameSettings::of(e).maxContinueDay) {
    daily::tip(e, daily::newsText(e, 8));
    return;
  }
  if (Player::of(e).record().signin.streakSignedToday == 1) {
    daily::tip(e, daily::newsText(e, 7));
    return;
  }
  daily::requestVideo(e, label::kStreakSignin, "连续签到", [self = engine::WeakRef<SigninWindow>(this)] {
    if (SigninWindow* w = self.get()) w->addContinueSigninReward();
  });
}

void SigninWindow::addContinueSigninReward() {
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  if (!data.hasUserData() || data.record().signin.streakSignedToday != 0) return;
  dailySignin::signStreakToday(e);
  UpdateData();
  // The +1 counts the sign-in just made: with a maximum of 30, streakDay = 28 gives text 10 and 29
  // gives text 9.
  const bool streakGoesOn = data.record().signin.streakDay + 1 < GameSettings::of(e).maxContinueDay;
  daily::tip(e, daily::newsText(e, streakGoesOn ? 10 : 9));
}
