#include "daily/DailyAutoplay.h"

#include "core/FeatureWindows.h"
#include "core/ktGameCommonData.h"
#include "daily/Kt_JsonData.h"
#include "daily/NewPlayerGift.h"
#include "daily/turnTableWindow.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/MenuManager.h"

namespace {

bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

struct Due {
  bool signin = false, gift = false, wheel = false;
};

bool signinOpen(engine::Engine& e) {
  const signinData& s = ktGameData::of(e).mySigninData();
  const int maxDay = ktGameCommonData::of(e).maxContinueDay;
  const bool sevenDay = s.signinDay <= 7 && s.isPass == 0;
  const bool streak = s.isContinuePass == 0 && s.continueSigninDay < maxDay;
  return sevenDay || streak;
}

bool missionToClaim(engine::Engine& e) {
  ktGameData& data = ktGameData::of(e);
  const int today = data.getMissonDay() + 1;
  for (const missonData& m : Kt_JsonData::of(e).GetMissonDataList())
    if (m.day == today && !data.isMissonPass(m.day, m.order) && UIMissonItem::missonCount(e, m) >= m.num) return true;
  return false;
}

const Turntable_OtherBox* boxToOpen(engine::Engine& e, const turnTableWindow& wheel) {
  ktGameData& data = ktGameData::of(e);
  for (const Turntable_OtherBox* box : wheel.parts.otherBoxes)
    if (box && data.Get_turnTable_ProcessNum() >= box->ProcessNum && !data.isTurnTable_OtherBoxPass(box->id)) return box;
  return nullptr;
}

}  // namespace

bool DailyAutoplay::owns(const engine::GameObject& popup) const {
  const MenuManager* menus = MenuManager::of(engine_).Instance;
  return menus && (&popup == menus->signinWindow || &popup == menus->NewPlayerGift || &popup == menus->turnTableWindow);
}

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
  lastOpen_ = engine_.time().time;
  ktGameData& data = ktGameData::of(engine_);
  const engine::GameObject* next = nullptr;
  if (const auto* wheel = popup.getComponent<turnTableWindow>()) {
    if (wheel->CurState() != turnTableWindow::State::None) return nullptr;
    for (const Turntable_OtherBox* box : wheel->parts.otherBoxes)
      if (box && box == boxToOpen(engine_, *wheel)) next = once(popup, "Panel/barProgressTrack/" + box->gameObject().name() + "/btnBox");
    // Each spin is a press of its own.
    if (!next && data.turnTable_QuanNum() > 0) {
      pressed_.erase("Panel/btnStart");
      next = once(popup, "Panel/btnStart");
    }
  } else if (const auto* gift = popup.getComponent<NewPlayerGift>()) {
    for (const UIMissonItem* row : gift->rows())
      if (!next && shown(&row->gameObject())) {
        const std::string path = "Panel/MissonView_Contect/" + row->gameObject().name();
        next = once(popup, path + "/btnGetMisson");
        if (!next) next = once(popup, path + "/btnVideo");
      }
  } else {
    next = once(popup, "Panel/btnSignin");
    if (!next) next = once(popup, "Panel/btnContinue");
  }
  if (next) return next;
  const engine::Transform* close = popup.transform().find("Panel/Close");
  return close ? &close->gameObject() : nullptr;
}

const engine::GameObject* DailyAutoplay::buttonIfDue() {
  const MenuManager* menus = MenuManager::of(engine_).Instance;
  ktGameData& data = ktGameData::of(engine_);
  const double now = engine_.time().time;
  if (!menus || !data.hasUserData() || now - lastOpen_ < kRevisitSeconds) return nullptr;
  FeatureWindows& openers = FeatureWindows::of(engine_);
  const auto* wheel = menus->turnTableWindow ? menus->turnTableWindow->getComponent<turnTableWindow>() : nullptr;
  const char* button = nullptr;
  if (openers.signin && signinOpen(engine_))
    button = "UIUserInfo/BottomPanel/btnSignin";
  else if (openers.newPlayerGift && missionToClaim(engine_))
    button = "UIUserInfo/BottomPanel/btnNewPlayerGift";
  else if (openers.luckyWheel && wheel && (data.turnTable_QuanNum() > 0 || boxToOpen(engine_, *wheel)))
    button = "UIUserInfo/BottomPanel/btnLuckyWheel";
  if (!button) return nullptr;
  lastOpen_ = now;
  return engine_.find(button);
}
