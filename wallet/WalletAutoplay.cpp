/*
 * Works out, from what is on screen, which wallet button an automatic player should press next; it
 * hands the button back and presses nothing itself. due() and the two IfDue methods decide when to
 * enter the wallet, then repeated calls of nextButton() and textToType() lead through it one step
 * at a time. Both due() and nextButton() pass through visited(), which keeps the times and the
 * wait they share, so they must be polled for a visit's start and end to be noticed.
 */
#include "wallet/WalletAutoplay.h"

#include <algorithm>
#include <optional>

#include "bridge/HostBridge.h"
#include "economy/PaidTiers.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiReach.h"
#include "wallet/CashOutOrder.h"
#include "wallet/CashOutTierButton.h"
#include "wallet/CheckInStore.h"
#include "wallet/WalletCashOut.h"
#include "wallet/WalletWindowBase.h"
#include "wallet/WalletWindowMenu2.h"
#include "wallet/WalletWindow_ie.h"
#include "wallet/WalletWindows.h"
#include "work/WorkCanvasManager.h"

namespace {

// The path is built from the window's own scene path, so a child of the same name in another
// window is not matched. Inactive objects are found too: a caller that needs a visible one must
// test it with shownObject().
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
  // The last shown window in this list wins, so with the wallet and the login prompt both showing
  // the name is the login prompt's.
  for (const engine::GameObject* o : {w->wallet, w->history, w->explain, w->videoTips, w->login})
    if (shownObject(o)) top = "WalletWindows/" + o->name();
  if (const auto* ie = w->wallet ? w->wallet->getComponent<WalletWindow_ie>() : nullptr) {
    if (shownObject(ie->parts.EmailTipsWindow)) top += "/EmailTipsWindow";
    if (shownObject(ie->parts.EmailSuccenWindow)) top += "/EmailSuccenWindow";
  }
  return top;
}

std::string WalletAutoplay::walletState() const {
  std::string state;
  // A negative value ends each list, and the digits are joined without a gap: flags 1, 0, 0
  // followed by -1 add "100". The string is only compared with an earlier one, never read back.
  for (const PaidTiers* flags : {&PaidTiers::cashOut(engine_), &PaidTiers::email(engine_)})
    for (int tier = 0; flags->GetCashOutData(tier) >= 0; ++tier) state += std::to_string(flags->GetCashOutData(tier));
  const CheckInStore& checkIn = CheckInStore::of(engine_);
  state += " " + std::to_string(checkIn.today()) + " " + std::to_string(checkIn.isPass());
  if (std::optional<CashOutOrder> order = CashOutOrder::pending(engine_)) state += " " + order->body;
  return state;
}

// A visit begins when a wallet window shows after none did: one that changed nothing since the
// last doubles the wait.
void WalletAutoplay::visited(double now) {
  const WalletWindows* w = WalletWindows::of(engine_).current;
  const bool shownNow = w && w->anyWindowShown();
  if (shownNow && !shownBefore_) {
    const std::string state = walletState();
    // Visits that find the same state wait 40, 80, 160, 320 and then 640 seconds, where the
    // doubling stops; a changed state goes back to 20. The first visit gets 20 too, because the
    // stored state starts empty and walletState() always contains spaces.
    wait_ = state == stateAtVisit_ ? std::min(wait_ * 2, kLongestWait) : kRevisitSeconds;
    stateAtVisit_ = state;
    checkedInThisVisit_ = false;
  }
  shownBefore_ = shownNow;
  // Moved forward at each call while a window shows, so the wait counts from when the wallet was
  // last seen open, not from when it was opened.
  if (shownNow) lastOpen_ = now;
}

bool WalletAutoplay::checkInDue() const {
  const CheckInStore& checkIn = CheckInStore::of(engine_);
  // Its day 2 asks for a video.
  return !checkIn.isPass() && !(checkIn.today() == 2 && HostBridge::videoFailedLately(engine_));
}

const engine::GameObject* WalletAutoplay::checkInButton() const {
  const WalletWindows* w = WalletWindows::of(engine_).current;
  if (!w || !w->wallet || !w->wallet->getComponent<WalletWindowMenu2>() || !checkInDue()) return nullptr;
  // The first card with a visible button is taken; cards whose button is hidden or absent are
  // passed over.
  for (int card = 1; card <= 3; ++card)
    if (const engine::GameObject* b = child(w->wallet, "Panel/wallet_signinItem" + std::to_string(card) + "/BtnSignin");
        shownObject(b))
      return b;
  return nullptr;
}

bool WalletAutoplay::due() {
  const WalletWindows* w = WalletWindows::of(engine_).current;
  WalletWindowBase* window = w ? w->walletWindow() : nullptr;
  if (!window) return false;
  const double now = engine_.time().time;
  // Must come before the wait is tested, as it may change both lastOpen_ and wait_. While a wallet
  // window is open it sets lastOpen_ to now, so the test below then fails.
  visited(now);
  if (now - lastOpen_ < wait_ || WalletCashOut::of(engine_).busy()) return false;
  // An open check-in is a reason for a visit only in the variant that has check-in cards;
  // elsewhere an eligible tier is needed.
  const bool cards = w->wallet && w->wallet->getComponent<WalletWindowMenu2>();
  return window->firstEligibleTier() >= 0 || (cards && checkInDue());
}

const engine::GameObject* WalletAutoplay::levelButtonIfDue() {
  const double now = engine_.time().time;
  // lastAsk_ limits the asking separately from lastOpen_: if the press opens no wallet, lastOpen_
  // does not move, and without this the button would be handed out again at once.
  if (now - lastAsk_ < wait_ || !due()) return nullptr;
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
  // Asking for an empty field keeps the address from being typed twice; once it is in,
  // nextButton() goes on to the confirm button.
  return field.isFocused() && field.text().empty() ? kEmail : "";
}

const engine::GameObject* WalletAutoplay::closeButton() const {
  const WalletWindows* w = WalletWindows::of(engine_).current;
  return w ? child(w->wallet, "Panel/btnClose") : nullptr;
}

bool WalletAutoplay::awaitingAnswer() const { return shown() && WalletCashOut::of(engine_).busy(); }

const engine::GameObject* WalletAutoplay::nextButton() {
  WalletWindows* w = WalletWindows::of(engine_).current;
  if (!w || WalletCashOut::of(engine_).busy()) return nullptr;
  // Has to run before checkedInThisVisit_ is read below, since a new visit clears that flag here.
  visited(engine_.time().time);
  // Windows that lie over the wallet are dealt with first, so that the wallet's own buttons are
  // not pressed beneath them.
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
      // Takes three steps: an unfocused empty field is itself returned to be pressed, a focused
      // empty one gives null while textToType() supplies the address, and a filled one leads to
      // the confirm button.
      if (field && field->text().empty())
        return field->isFocused() ? nullptr : &field->gameObject();  // typed next frame
      return child(ie->parts.EmailTipsWindow, "Panel/btnConfirm");
    }
  }
  // The check-in first: it may make a check-in tier eligible.
  if (const engine::GameObject* checkIn = checkInButton(); checkIn && !checkedInThisVisit_) {
    // Set when the button is handed out, whatever comes of the press, so a check-in that fails is
    // not tried again in the same visit.
    checkedInThisVisit_ = true;
    return checkIn;
  }
  const int tier = window->firstEligibleTier();
  // If tier 1 was pressed and is still the first eligible one, the press did not settle it: the
  // wallet is closed instead of trying forever. Clearing the mark lets the next visit try tier 1
  // again. If tier 2 is now first, the visit goes on with it.
  if (tier < 0 || tier == cashedOutTier_) {
    cashedOutTier_ = -1;
    return child(w->wallet, "Panel/btnClose");
  }
  // A tier that is not selected has its card pressed first; cashedOutTier_ stays as it is, so a
  // later call can still press the cash-out button for that tier.
  if (window->id != tier) {
    const std::vector<CashOutTierButton*> cards = window->tierButtons();
    if (tier < int(cards.size()) && cards[tier]) return &cards[tier]->gameObject();
  }
  cashedOutTier_ = tier;
  return child(w->wallet, "Panel/btnTixian");
}
