/*
 * Chooses the next button for the daily windows. buttonIfDue picks a window worth opening, and
 * nextButton then works through it one press per call until only its close button is left. Both
 * write lastOpen_, which spaces the openings, while pressed_ holds the paths already used and
 * visits_ makes fruitless windows wait longer. The buttons are only returned, so the caller does
 * the pressing.
 */
#include "daily/DailyAutoplay.h"
#include "daily/LuckyWheel.h"
#include "daily/NewcomerMissions.h"

#include <algorithm>

#include "bridge/HostBridge.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "daily/DailyTables.h"
#include "daily/LuckyWheelWindow.h"
#include "daily/NewcomerMissionsWindow.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/MenuManager.h"

namespace {

bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

// Either kind is enough. With a maxContinueDay of 10, signinDay 8 and streakDay 10 leave nothing
// to sign, whatever the flags say.
bool signinOpen(engine::Engine& e) {
  const SigninState& s = Player::of(e).record().signin;
  const int maxDay = GameSettings::of(e).maxContinueDay;
  const bool sevenDay = s.signinDay <= 7 && s.signedToday == 0;
  const bool streak = s.streakSignedToday == 0 && s.streakDay < maxDay;
  return sevenDay || streak;
}

bool missionToClaim(engine::Engine& e) {
  // Mission days count from one and newcomerMissions::day from zero, hence the step. Only today's
  // missions are considered.
  const int today = newcomerMissions::day(e) + 1;
  for (const Mission& m : DailyTables::of(e).GetMissionDataList())
    if (m.day == today && !newcomerMissions::claimed(e, m.day, m.order) && MissionRow::missionCount(e, m) >= m.num) return true;
  return false;
}

// The first box in list order whose spin count is reached and which is not yet claimed; empty
// entries are passed over.
const WheelProgressBox* boxToOpen(engine::Engine& e, const LuckyWheelWindow& wheel) {
  for (const WheelProgressBox* box : wheel.parts.progressBoxes)
    if (box && luckyWheel::spins(e) >= box->ProcessNum && !luckyWheel::boxClaimed(e, box->id)) return box;
  return nullptr;
}

}  // namespace

bool DailyAutoplay::owns(const engine::GameObject& popup) const {
  const MenuManager* menus = MenuManager::of(engine_).current;
  return menus && (&popup == menus->SigninWindow || &popup == menus->NewcomerMissionsWindow || &popup == menus->LuckyWheelWindow);
}

// The path is recorded only when the button is found and visible, so one that appears later can
// still be pressed.
const engine::GameObject* DailyAutoplay::once(const engine::GameObject& popup, const std::string& path) {
  if (pressed_.count(path)) return nullptr;
  const engine::Transform* at = popup.transform().find(path);
  if (!at || !shown(&at->gameObject())) return nullptr;
  pressed_.insert(path);
  return &at->gameObject();
}

const engine::GameObject* DailyAutoplay::nextButton(const engine::GameObject& popup) {
  if (&popup != opening_) {
    opening_ = &popup;
    pressed_.clear();
  }
  // Renewed at each call, so the pause before the next opening runs from the last step in a
  // window, not from when it opened.
  lastOpen_ = engine_.time().time;
  const engine::GameObject* next = nullptr;
  if (const auto* wheel = popup.getComponent<LuckyWheelWindow>()) {
    if (wheel->CurState() != LuckyWheelWindow::State::None) return nullptr;
    // boxToOpen names at most one box, so only that one can match. Boxes come before spins.
    for (const WheelProgressBox* box : wheel->parts.progressBoxes)
      if (box && box == boxToOpen(engine_, *wheel)) next = once(popup, "Panel/barProgressTrack/" + box->gameObject().name() + "/btnBox");
    // Each spin is a press of its own.
    if (!next && luckyWheel::tickets(engine_) > 0) {
      pressed_.erase("Panel/btnStart");
      next = once(popup, "Panel/btnStart");
    }
  } else if (const auto* gift = popup.getComponent<NewcomerMissionsWindow>()) {
    // The first visible row with a usable button wins, and claiming goes before watching. After a
    // recent video failure the video buttons are skipped, so the window can reach its close
    // button.
    for (const MissionRow* row : gift->rows())
      if (!next && shown(&row->gameObject())) {
        const std::string path = "Panel/MissonView_Contect/" + row->gameObject().name();
        next = once(popup, path + "/btnGetMisson");
        if (!next && !HostBridge::videoFailedLately(engine_)) next = once(popup, path + "/btnVideo");
      }
  } else {
    next = once(popup, "Panel/btnSignin");
    if (!next) next = once(popup, "Panel/btnContinue");
  }
  if (next) return next;
  // Closing is not recorded in pressed_, so the button is offered again at each call until the
  // popup is gone.
  const engine::Transform* close = popup.transform().find("Panel/Close");
  return close ? &close->gameObject() : nullptr;
}

// An unchanged state doubles the wait: visits that alter nothing are followed by pauses of 20, 40,
// 80, 160, 320 and then 640 s. A changed state brings it back to 20. A refusal leaves the record
// untouched.
bool DailyAutoplay::mayVisit(const std::string& button, const std::string& state, double now) {
  Visits& v = visits_[button];
  if (now < v.next) return false;
  v.wait = state == v.state ? std::min(v.wait * 2, kLongestWait) : kRevisitSeconds;
  v.state = state;
  v.next = now + v.wait;
  return true;
}

const engine::GameObject* DailyAutoplay::buttonIfDue() {
  const MenuManager* menus = MenuManager::of(engine_).current;
  Player& data = Player::of(engine_);
  const double now = engine_.time().time;
  if (!menus || !data.hasUserData() || now - lastOpen_ < kRevisitSeconds) return nullptr;
  FeatureWindows& openers = FeatureWindows::of(engine_);
  const auto* wheel = menus->LuckyWheelWindow ? menus->LuckyWheelWindow->getComponent<LuckyWheelWindow>() : nullptr;
  const UserRecord& record = data.record();
  const SigninState& signin = record.signin;
  const WheelState& spun = record.wheel;
  // Each window by the state its visit may change.
  const std::string signinState = std::to_string(signin.signinDay) + " " + std::to_string(signin.signedToday) + " " +
                                  std::to_string(signin.streakDay) + " " + std::to_string(signin.streakSignedToday);
  // The count is enough to show a change, because a claim made during the visit adds to it.
  const std::string giftState = std::to_string(record.claimedMissions.size());
  const std::string wheelState = std::to_string(spun.spins) + " " + std::to_string(spun.tickets) + " " +
                                 std::to_string(spun.claimedBoxes.size());
  const char* button = nullptr;
  // mayVisit stands last in each condition because a true answer books the visit; asked earlier,
  // it would lengthen the wait of a window with nothing to collect. A window still waiting lets
  // the next one be tried.
  if (openers.signin && signinOpen(engine_) && mayVisit("signin", signinState, now))
    button = "UIUserInfo/BottomPanel/btnSignin";
  else if (openers.newPlayerGift && missionToClaim(engine_) && mayVisit("gift", giftState, now))
    button = "UIUserInfo/BottomPanel/btnNewPlayerGift";
  else if (openers.luckyWheel && wheel && (luckyWheel::tickets(engine_) > 0 || boxToOpen(engine_, *wheel)) &&
           mayVisit("wheel", wheelState, now))
    button = "UIUserInfo/BottomPanel/btnLuckyWheel";
  if (!button) return nullptr;
  lastOpen_ = now;
  return engine_.find(button);
}
