#include "wallet/WalletAutoplay.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiReach.h"
#include "wallet/CashOutTierButton.h"
#include "wallet/WalletCashOut.h"
#include "wallet/WalletWindowBase.h"
#include "wallet/WalletWindow_ie.h"
#include "wallet/WalletWindows.h"
#include "work/WorkCanvasManager.h"

namespace {

const engine::GameObject* child(const engine::GameObject* window, const std::string& path) {
  if (!window) return nullptr;
  return window->scene().findIncludingInactive(engine::scenePath(*window) + "/" + path);
}

bool shownObject(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

bool WalletAutoplay::shown() const {
  const WalletWindows* w = WalletWindows::of(engine_).current;
  return w && w->anyWindowShown();
}

std::string WalletAutoplay::shownWindow() const {
  const WalletWindows* w = WalletWindows::of(engine_).current;
  std::string top = "WalletWindows";
  if (!w) return top;
  for (const engine::GameObject* o : {w->wallet, w->history, w->explain, w->videoTips, w->login})
    if (shownObject(o)) top = "WalletWindows/" + o->name();
  if (const auto* ie = w->wallet ? w->wallet->getComponent<WalletWindow_ie>() : nullptr) {
    if (shownObject(ie->parts.EmailTipsWindow)) top += "/EmailTipsWindow";
    if (shownObject(ie->parts.EmailSuccenWindow)) top += "/EmailSuccenWindow";
  }
  return top;
}

bool WalletAutoplay::due() {
  const WalletWindows* w = WalletWindows::of(engine_).current;
  WalletWindowBase* window = w ? w->walletWindow() : nullptr;
  if (!window) return false;
  const double now = engine_.time().time;
  if (w->anyWindowShown()) lastOpen_ = now;
  if (now - lastOpen_ < kRevisitSeconds || WalletCashOut::of(engine_).busy()) return false;
  return window->firstEligibleTier() >= 0;
}

const engine::GameObject* WalletAutoplay::levelButtonIfDue() {
  const double now = engine_.time().time;
  if (now - lastAsk_ < kRevisitSeconds || !due()) return nullptr;
  lastAsk_ = now;
  return engine_.find("CanvasSceneWorking/btSceneWorking");
}

const engine::GameObject* WalletAutoplay::workButtonIfDue() {
  const WorkCanvasManager* mgr = WorkCanvasManager::of(engine_).current;
  if (!mgr || !shownObject(mgr->MainWindow) || !due()) return nullptr;
  return child(mgr->MainWindow, "Panel/btnTixian");
}

std::string WalletAutoplay::textToType() const {
  const WalletWindows* w = WalletWindows::of(engine_).current;
  const auto* ie = w && w->wallet ? w->wallet->getComponent<WalletWindow_ie>() : nullptr;
  if (!ie || !shownObject(ie->parts.EmailTipsWindow) || !ie->parts.emailInput) return {};
  const engine::InputField& field = *ie->parts.emailInput;
  return field.isFocused() && field.text().empty() ? kEmail : "";
}

const engine::GameObject* WalletAutoplay::nextButton() {
  WalletWindows* w = WalletWindows::of(engine_).current;
  if (!w || WalletCashOut::of(engine_).busy()) return nullptr;
  lastOpen_ = engine_.time().time;
  for (engine::GameObject* side : {w->history, w->explain, w->videoTips})
    if (shownObject(side)) return child(side, side == w->history ? "Panel/btnClose" : "Panel/btnOk");
  if (shownObject(w->login)) {
    cashedOutTier_ = -1;  // asked again once logged in
    return child(w->login, "Panel/btnLogin");
  }
  WalletWindowBase* window = w->walletWindow();
  if (!window || !shownObject(w->wallet)) return nullptr;
  if (auto* ie = w->wallet->getComponent<WalletWindow_ie>()) {
    if (shownObject(ie->parts.EmailSuccenWindow)) return child(ie->parts.EmailSuccenWindow, "Panel/btnOk");
    if (shownObject(ie->parts.EmailTipsWindow)) {
      const engine::InputField* field = ie->parts.emailInput;
      if (field && field->text().empty())
        return field->isFocused() ? nullptr : &field->gameObject();  // typed next frame
      return child(ie->parts.EmailTipsWindow, "Panel/btnConfirm");
    }
  }
  const int tier = window->firstEligibleTier();
  if (tier < 0 || tier == cashedOutTier_) {
    cashedOutTier_ = -1;
    return child(w->wallet, "Panel/btnClose");
  }
  if (window->id != tier) {
    const std::vector<CashOutTierButton*> cards = window->tierButtons();
    if (tier < int(cards.size()) && cards[tier]) return &cards[tier]->gameObject();
  }
  cashedOutTier_ = tier;
  return child(w->wallet, "Panel/btnTixian");
}
