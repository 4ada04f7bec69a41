/*
 * Carries the rating prompt from the cash window's closing to the player's answer.
 * afterCashWindowClosed raises the shared due flag and opens the window; gotoRate acts on the
 * chosen stars and ends in CloseWindow, which lowers the flag.
 */
#include "flow/rateUsWindow.h"

#include <algorithm>

#include "bridge/AsMgr.h"
#include "core/FeatureWindows.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/AnimationManager.h"
#include "flow/ktGameRateData.h"

void rateUsWindow::onEnable() { switchData(); }

void rateUsWindow::switchData() {
  for (std::size_t i = 0; i < StarList.size(); ++i)
    if (StarList[i]) StarList[i]->setActive(static_cast<int>(i) < starNum);
}

void rateUsWindow::InputStar(int num) {
  // Out-of-range input goes to the nearest end: 0 becomes 1, 9 becomes 5.
  starNum = std::clamp(num, 1, static_cast<int>(StarList.size()));
  switchData();
}

void rateUsWindow::gotoRate() {
  // Without the host there is nowhere to rate: the rating is not recorded.
  AsMgr* bridge = AsMgr::of(engine()).ins;
  // Returning here also leaves the window open and due unchanged.
  if (!bridge) return;
  if (starNum >= 5)
    bridge->startSearchPNAMEIntent();
  else
    bridge->sendEmail();
  ktGameRateData::of(engine()).RateComplete();
  CloseWindow();
}

void rateUsWindow::CloseWindow() {
  // Lowered here rather than in gotoRate, so closing without a rating clears it too.
  RatePrompt::of(engine()).due = false;
  if (AnimationManager* handler = getComponent<AnimationManager>())
    handler->CloseMenu();
  else
    gameObject().setActive(false);
}

RatePrompt& RatePrompt::of(engine::Engine& engine) { return engine.services().get<RatePrompt>(); }

bool afterCashWindowClosed(engine::Engine& engine) {
  if (!ktGameRateData::of(engine).DelRateNum()) return false;
  RatePrompt::of(engine).due = true;
  FeatureWindows::open(FeatureWindows::of(engine).rateUs);
  return true;
}
