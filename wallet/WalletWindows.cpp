/*
 * Shows and hides the wallet's windows and registers the ways other code opens them. awake hides
 * the windows and sets the openers, start takes up a cash-out left waiting, and onDestroy clears
 * the openers again. show and hide both end in refresh, which keeps the common parent active
 * exactly while one of the five windows is.
 */
#include "wallet/WalletWindows.h"

#include <spdlog/spdlog.h>

#include "bridge/HostBridge.h"
#include "core/FeatureWindows.h"
#include "core/NextCashOut.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ScreenHooks.h"
#include "wallet/NextCashOutPick.h"
#include "wallet/WalletCashOut.h"
#include "wallet/WalletVideoTipsWindow.h"
#include "wallet/WalletWindowBase.h"

void walletTip(engine::Engine& engine, const std::string& text) { showScreenTip(engine, text); }

void walletShow(engine::GameObject* part, bool shown) {
  if (part && part->activeSelf() != shown) part->setActive(shown);
}

void walletText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

WalletWindows::Shared& WalletWindows::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

// Null when there is no wallet object or it carries no component derived from WalletWindowBase;
// the lookup by base type works for whichever variant is in use.
WalletWindowBase* WalletWindows::walletWindow() const {
  return wallet ? wallet->getComponent<WalletWindowBase>() : nullptr;
}

void WalletWindows::awake() {
  of(engine()).current = this;
  // The windows are hidden before the refresh, so that it finds none showing and turns the parent
  // off too.
  for (engine::GameObject* w : {wallet, history, explain, videoTips, login})
    if (w) w->setActive(false);
  refresh();
  FeatureWindows& openers = FeatureWindows::of(engine());
  // These callbacks capture this, so each one set here has to be cleared in onDestroy; otherwise a
  // later call would reach a destroyed object.
  openers.wallet = [this] { show(wallet); };
  openers.hideWallet = [this] { hide(wallet); };
  openers.login = [this] { show(login); };
  if (HostBridge* bridge = HostBridge::of(engine()).current) bridge->screens.showAuthorizationWindow = [this] { show(login); };
  // The window is looked up at each call, not once here, and without one there is simply no next
  // cash-out to offer.
  NextCashOut::source(engine()).pick = [this]() -> std::optional<NextCashOut> {
    WalletWindowBase* shown = walletWindow();
    return shown ? pickNextCashOut(engine(), *shown) : std::nullopt;
  };
}

void WalletWindows::start() {
  // A cash-out whose answer an earlier run never saw is settled now, before the player asks
  // again. Its outcome shows when the wallet opens.
  WalletCashOut::of(engine()).resume([](const WalletCashOut::Result& r) {
    spdlog::info("{}: the cash-out left from before came back {}", r.order.op,
                 r.outcome == WalletCashOut::Outcome::Paid      ? "paid"
                 : r.outcome == WalletCashOut::Outcome::Refused ? "refused"
                                                                : "without an answer");
  });
}

void WalletWindows::onDestroy() {
  // Cleared only while it still points here, so that another instance that has registered since
  // keeps its place.
  if (Shared& shared = of(engine()); shared.current == this) shared.current = nullptr;
  FeatureWindows& openers = FeatureWindows::of(engine());
  openers.wallet = nullptr;
  openers.hideWallet = nullptr;
  openers.login = nullptr;
  if (HostBridge* bridge = HostBridge::of(engine()).current) bridge->screens.showAuthorizationWindow = nullptr;
  NextCashOut::source(engine()).pick = nullptr;
}

void WalletWindows::show(engine::GameObject* window) {
  if (window) window->setActive(true);
  refresh();
}

void WalletWindows::hide(engine::GameObject* window) {
  if (window) window->setActive(false);
  refresh();
}

bool WalletWindows::anyWindowShown() const {
  for (engine::GameObject* w : {wallet, history, explain, videoTips, login})
    if (w && w->activeSelf()) return true;
  return false;
}

void WalletWindows::showVideoTips(int finish, int need) {
  // The counts are set before the window is shown, so they are in place when it opens.
  if (videoTipsWindow) videoTipsWindow->setCounts(finish, need);
  show(videoTips);
}

void WalletWindows::refresh() {
  // The parent's state is worked out from the windows' own switches, which is why a window can be
  // turned on while the parent is still off.
  if (windows && windows->activeSelf() != anyWindowShown()) windows->setActive(anyWindowShown());
}
