/*
 * Runs the reward popup after a won level, from computing the amounts to moving on. Each opening
 * draws a base amount and a multiplied one, then ends in one of two ways: pay() credits the
 * multiplied amount from the video callback, or GoToMap() raises the level and loads it without
 * crediting. Both set settled_, which makes the button handlers and late callbacks return early
 * until onEnable() clears it.
 */
#include "flow/GameWinWindow.h"

#include <fmt/format.h>

#include "bridge/KtGameADData.h"
#include "core/ktGameCommonData.h"
#include "economy/CashCredit.h"
#include "economy/ktGameData.h"
#include "economy/ktGameDayMissonData.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "field/mainscript.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"
#include "work/KtGameWorkData.h"

namespace {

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
  ktGameCommonData& common = ktGameCommonData::of(e);
  // With this flag set the popup is skipped: no amount, no mission progress, straight on to the
  // next level.
  if (common.isKtgame_WhiteBag) {
    GoToMap();
    return;
  }
  for (engine::GameObject* s : parts.stars)
    if (s) s->setActive(false);
  ktGameDayMissonData::of(e).addDay_MissonData("tiaozhan");
  ktGameData& data = ktGameData::of(e);
  addCashNum = data.saveLineCash(data.calculationCash(e.random()));
  // The label and pay() use this same value: a base of 0.5 with a power of 4 shows and credits 2.
  addDoubleCashNum = addCashNum * static_cast<float>(data.getCashPower());
  setText(parts.lbCash, fmt::format("本次获得：{}元", addCashNum));
  setText(parts.lbDoubleCash, fmt::format("{}元", addDoubleCashNum));
  if (parts.btnClose) parts.btnClose->setActive(false);
  KtGameWorkData::of(e).AddMissonProgress(3, 1);
  // GetRedPackCash::closeMenu() reads gameType after its last packet; once cleared, a packet
  // window closed later does not ask for the win popup again.
  common.gameType.clear();
  // A timer left from an earlier opening would show the close button before this opening's 3
  // seconds are over.
  cancelInvoke("ShowClose");
  invoke("ShowClose", kCloseAfterSeconds, [this] {
    if (parts.btnClose) parts.btnClose->setActive(true);
  });
}

void GameWinWindow::OnAnimationFinished() {
  const mainscript* main = mainscript::of(engine()).Instance;
  startRoutine(showStars(main ? main->stars : 0));
}

// Each earned star is heard and seen in turn.
engine::Routine GameWinWindow::showStars(int count) {
  // With 2 stars the pictures appear after 0.5 s and 1 s; a count above the number of slots is cut
  // to it.
  for (int i = 0; i < count && i < static_cast<int>(parts.stars.size()); ++i) {
    co_await engine::waitSeconds(kStarSeconds);
    popupFlow::sound(engine(), "hit");
    if (parts.stars[static_cast<std::size_t>(i)]) parts.stars[static_cast<std::size_t>(i)]->setActive(true);
  }
}

void GameWinWindow::doubleGetCash() {
  if (settled_) return;
  popupFlow::watchVideo(engine(), "finishhongbao", "通关红包", [self = engine::WeakRef<GameWinWindow>(this)] {
    // Paid once, and only to the popup that asked: a late or second answer finds it settled or gone.
    GameWinWindow* window = self.get();
    if (!window || window->settled_ || !window->gameObject().activeInHierarchy()) return false;
    window->pay();
    return true;
  });
}

void GameWinWindow::pay() {
  engine::Engine& e = engine();
  settled_ = true;
  CashCredit::credit(e, addDoubleCashNum, "Clearance red envelope");
  ktGameCommonData::of(e).isLevelComplete = true;
  if (MenuManager* menus = MenuManager::of(e).Instance; menus && menus->cashWindow) menus->cashWindow->setActive(true);
  gameObject().setActive(false);
}

void GameWinWindow::baseGetCash() {
  if (settled_) return;
  KtGameADData::of(engine()).showCloseAD();
  GoToMap();
}

void GameWinWindow::GoToMap() {
  settled_ = true;
  engine::Engine& e = engine();
  popupFlow::sound(e, "click");
  ktGameData::of(e).levelUp();
  popupFlow::loadLevel(e);
}
