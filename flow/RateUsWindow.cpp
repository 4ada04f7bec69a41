/*
 * Handles the star choice and the life of a due prompt. afterCashWindowClosed marks the prompt and
 * opens the window; gotoRate, once it has a host, ends in CloseWindow, which clears the mark.
 */
#include "flow/RateUsWindow.h"

#include <algorithm>

#include "bridge/HostBridge.h"
#include "core/FeatureWindows.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/Popup.h"
#include "flow/RateUsStore.h"

void RateUsWindow::onEnable() { switchData(); }

void RateUsWindow::switchData() {
  for (std::size_t i = 0; i < StarList.size(); ++i)
    if (StarList[i]) StarList[i]->setActive(static_cast<int>(i) < starNum);
}

void RateUsWindow::InputStar(int num) {
  // The choice stays within 1 to 5, so the row is never left without a lit star.
  starNum = std::clamp(num, 1, static_cast<int>(StarList.size()));
  switchData();
}

void RateUsWindow::gotoRate() {
  // Without the host there is nowhere to rate: the rating is not recorded.
  HostBridge* bridge = HostBridge::of(engine()).current;
  if (!bridge) return;
  if (starNum >= 5)
    bridge->startSearchPNAMEIntent();
  else
    bridge->sendEmail();
  RateUsStore::of(engine()).RateComplete();
  CloseWindow();
}

void RateUsWindow::CloseWindow() {
  // Without this the next scene's layout would open the window again.
  RatePrompt::of(engine()).due = false;
  if (Popup* handler = getComponent<Popup>())
    handler->CloseMenu();
  else
    gameObject().setActive(false);
}

RatePrompt& RatePrompt::of(engine::Engine& engine) { return engine.services().get<RatePrompt>(); }

bool afterCashWindowClosed(engine::Engine& engine) {
  if (!RateUsStore::of(engine).DelRateNum()) return false;
  // Marked before opening, so the mark is already there for CloseWindow to clear.
  RatePrompt::of(engine).due = true;
  FeatureWindows::open(FeatureWindows::of(engine).rateUs);
  return true;
}
