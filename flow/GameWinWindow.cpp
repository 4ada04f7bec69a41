/*
 * Offers the reward of a won level: a base amount, and a multiplied one for watching a video.
 * Enabling works out both amounts, and the popup then ends either in pay() after the video or in
 * GoToMap() through the close button. Both set settled_, which blocks whatever answer or tap comes
 * later. pay() credits the multiplied amount and opens the cash window, while GoToMap() records
 * the win and loads a level.
 */
#include "flow/GameWinWindow.h"

#include "bridge/AdStrategy.h"
#include "core/CashText.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "economy/CashCredit.h"
#include "economy/MissionActivity.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "field/LevelController.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"
#include "work/WorkStore.h"

namespace {

namespace label = names::analytics::video::label;

constexpr float kCloseAfterSeconds = 3.f;
constexpr double kStarSeconds = 0.5;

void setText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void GameWinWindow::onEnable() {
  engine::Engine& e = engine();
  settled_ = false;
  parts.texts.fill(e);
  GameSettings& common = GameSettings::of(e);
  // In this mode the popup is passed over: the win is recorded and the level loaded before any
  // amount is worked out.
  if (common.isKtgame_WhiteBag) {
    GoToMap();
    return;
  }
  for (engine::GameObject* s : parts.stars)
    if (s) s->setActive(false);
  MissionActivity::of(e).addDay_MissionData("tiaozhan");
  Player& data = Player::of(e);
  // The cap applies to the base amount before it is multiplied: a base of 0.3 with a power of 2
  // offers 0.6.
  addCashNum = data.capBalance(data.calculationCash(e.random()));
  addDoubleCashNum = addCashNum * static_cast<float>(data.getCashPower());
  setText(parts.lbCash, Texts::of(e).format("本次获得：{}", cashText(e, addCashNum)));
  setText(parts.lbDoubleCash, cashText(e, addDoubleCashNum));
  if (parts.btnClose) parts.btnClose->setActive(false);
  WorkStore::of(e).AddMissionProgress(3, 1);
  common.gameType.clear();
  // Reopening within 3 s would otherwise let the earlier timer show the close button too soon.
  cancelInvoke("ShowClose");
  invoke("ShowClose", kCloseAfterSeconds, [this] {
    if (parts.btnClose) parts.btnClose->setActive(true);
  });
}

void GameWinWindow::OnAnimationFinished() {
  const LevelController* main = LevelController::of(engine()).current;
  startRoutine(showStars(main ? main->stars : 0));
}

// Each earned star is heard and seen in turn.
engine::Routine GameWinWindow::showStars(int count) {
  // The wait comes before each star, so the third appears after 1.5 s. The second bound protects
  // the array when more stars are earned than there are images.
  for (int i = 0; i < count && i < static_cast<int>(parts.stars.size()); ++i) {
    co_await engine::waitSeconds(kStarSeconds);
    popupFlow::sound(engine(), "hit");
    if (parts.stars[static_cast<std::size_t>(i)]) parts.stars[static_cast<std::size_t>(i)]->setActive(true);
  }
}

void GameWinWindow::doubleGetCash() {
  if (settled_) return;
  popupFlow::watchVideo(engine(), label::kLevelPacket, "通关红包", [self = engine::WeakRef<GameWinWindow>(this)] {
    // Paid once, and only to the popup that asked: a late or second answer finds it settled or gone.
    GameWinWindow* window = self.get();
    if (!window || window->settled_ || !window->gameObject().activeInHierarchy()) return false;
    window->pay();
    return true;
  });
}

void GameWinWindow::pay() {
  engine::Engine& e = engine();
  // Set before the credit, so a repeated video answer is turned away with false and the amount is
  // paid once.
  settled_ = true;
  CashCredit::credit(e, addDoubleCashNum, "Clearance red envelope");
  // Set before the cash window is activated, so code that runs on its opening already finds the
  // level marked complete.
  GameSettings::of(e).isLevelComplete = true;
  if (MenuManager* menus = MenuManager::of(e).current; menus && menus->CashWindow) menus->CashWindow->setActive(true);
  gameObject().setActive(false);
}

void GameWinWindow::baseGetCash() {
  if (settled_) return;
  AdStrategy::of(engine()).showCloseAD();
  GoToMap();
}

void GameWinWindow::GoToMap() {
  // Leaving also settles the popup: a video answer that arrives after this pays nothing.
  settled_ = true;
  engine::Engine& e = engine();
  popupFlow::sound(e, "click");
  Player::of(e).levelWon(popupFlow::playedLevel(e));
  popupFlow::loadLevel(e);
}
