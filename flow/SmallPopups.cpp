/*
 * Small popup components that act only on opening or closing. Two fill their labels each time they
 * are enabled, one clears the stored game type, and one sets the game status when it is disabled.
 */
#include "flow/SmallPopups.h"

#include "core/GameSettings.h"
#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "flow/PopupFlow.h"

namespace {

// A label that was not handed over is skipped.
void set(engine::Engine& engine, engine::Text* label, int uiText) {
  if (label) label->text = popupFlow::uiText(engine, uiText);
}

}  // namespace

void PreFailedBanner::onEnable() {
  set(engine(), Title, 0);
  set(engine(), btnTips, 1);
  set(engine(), tips, 2);
}

void Tutorial::onEnable() {
  set(engine(), labelTitle, 3);
  set(engine(), labelTips, 4);
  set(engine(), btnTips, 5);
}

void MenuFailed::onEnable() { GameSettings::of(engine()).gameType.clear(); }

void MenuPause::onDisable() { setGameStatus(engine(), GameState::WaitAfterClose); }
