/*
 * Drives a level through its states and plays the win and lose sequences. The instance that claims
 * Shared::current in awake() also becomes the engine's status holder and listens for shots, and it
 * gives all of that back in onDestroy(). SetGameStatus() is the centre: it acts on a change,
 * notifies listeners, then stores the value, and the two routines call it again at their end to
 * open the next menu. Values that must outlive a scene, such as the callbacks, sit in the
 * per-engine Shared.
 */
#include "flow/GameStateMachine.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "bridge/AdStrategy.h"
#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "field/Ball.h"
#include "field/BoostVariables.h"
#include "field/FieldHooks.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "field/Square.h"

using engine::WeakRef;

namespace {

void show(engine::GameObject* panel, bool on) {
  if (panel) panel->setActive(on);
}

}  // namespace

GameStateMachine::Shared& GameStateMachine::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void GameStateMachine::awake() {
  Shared& shared = of(engine());
  // The first instance wins. A second one leaves before it touches the holder or the subscription,
  // which is why onDestroy() may skip its cleanup for it.
  if (shared.current && shared.current != this) {
    engine().destroy(gameObject());
    return;
  }
  shared.current = this;
  GameStatusSeam::of(engine()).holder = this;
  shotSubscription_ = Ball::of(engine()).OnShot.subscribe([this] { AdStrategy::of(engine()).showWindowAD(); });
}

void GameStateMachine::start() {
  Shared& shared = of(engine());
  if (shared.current != this) return;
  if (scene().name() == "map") SetGameStatus(GameState::Map);
  if (scene().name() == "game") shared.OnEnterGame();
}

void GameStateMachine::onDestroy() {
  Shared& shared = of(engine());
  if (shared.current != this) return;
  shared.current = nullptr;
  GameStatusSeam::of(engine()).holder = nullptr;
  Ball::of(engine()).OnShot.unsubscribe(shotSubscription_);
}

// Side effects belong to a change of state: setting the current state again skips both the switch
// and the listeners. WaitAfterClose is the exception, as its timer restarts each time.
void GameStateMachine::SetGameStatus(GameState value) {
  Shared& shared = of(engine());
  GameState stored = value;
  if (value != gameStatus_) {
    switch (value) {
      case GameState::Map: {
        engine::Prefs& prefs = engine().prefs();
        // The flag is written by WinAction() and used up here, so one win leads to at most one
        // congratulation. The test below asks for an open level at or past the count: 50 levels
        // and open level 50 give 50 < 51.
        if (prefs.getInt(names::prefs::kWon) == 1) {
          prefs.setInt(names::prefs::kWon, 0);
          const int open = prefs.getInt(names::prefs::kOpenLevel);
          if (shared.mapLevelCount && shared.mapLevelCount() < open + 1 && shared.congratulationsMenu)
            shared.congratulationsMenu();
        }
        if (!shared.OnMapState.empty()) shared.OnMapState();
        break;
      }
      case GameState::OutOfMoves:
        startRoutine(LoseAction());
        break;
      case GameState::GameOver:
        BoostVariables::of(engine()).ResetBoosts();
        break;
      case GameState::WinProccess:
        BoostVariables::of(engine()).ResetBoosts();
        if (!winStarted) startRoutine(WinAction());
        break;
      case GameState::Tutorial: {
        // Listeners hear Playing and Playing is stored; the popup is asked for separately, and
        // only on level 1 with a guide counter of at least 1.
        stored = GameState::Playing;
        const LevelController* main = LevelController::of(engine()).current;
        if (main && main->currentLevel == 1 && shared.newPlayerGuide && shared.newPlayerGuide() >= 1) ShowTutorial();
        break;
      }
      default:
        break;
    }
    // The old state is still in gameStatus_ while listeners run. A listener that sets a state
    // itself will see it replaced by the assignment at the end.
    shared.OnStatus(stored);
  }
  if (value == GameState::WaitAfterClose) {
    // Without the cancel, an earlier request's timer could set Playing before the new second is
    // over.
    cancelInvoke("WaitAfterClose");
    invoke("WaitAfterClose", 1.0f, [this] { SetGameStatus(GameState::Playing); });
  }
  gameStatus_ = stored;
}

void GameStateMachine::ShowTutorial() { of(engine()).OnTutorialRequested(); }

void GameStateMachine::ShowPreTutorial() { show(parts.PreTutorial, true); }

// Runs in a fixed order: banner and sound, drop the field, fire the moves left, wait for the
// bubbles to clear, save the result, hand over to the menu. winStarted is set first and not reset
// here, so a second WinProccess starts no second run.
engine::Routine GameStateMachine::WinAction() {
  winStarted = true;
  show(parts.LevelCleared, true);
  if (engine::GameObject* music = engine().find("Music")) music->setActive(false);
  FieldHooks::of(engine()).sound("winSound");
  co_await engine::waitSeconds(1.0);

  // Only bubbles whose component is disabled drop here; the rest of the field follows a second
  // later through the grid list.
  for (engine::GameObject* o : engine().findAllWithTag("Ball"))
    if (Ball* b = o->getComponent<Ball>(); b && !b->enabled()) b->StartFall();
  co_await engine::waitSeconds(1.0);

  LevelController* main = LevelController::of(engine()).current;
  // Weak references, because bubbles may be destroyed during the waits below; each use tests get()
  // for null.
  std::vector<WeakRef<Ball>> grid;
  if (main && main->Balls) {
    std::vector<Ball*> found;
    main->Balls->gameObject().getComponentsInChildren<Ball>(found);
    for (Ball* b : found) grid.push_back(b);
  }
  for (auto& r : grid)
    if (Ball* b = r.get()) b->StartFall();

  for (;;) {  // bonus shots: every move left fires the next bubble upwards
    Square* second = main ? main->secondSquare() : nullptr;
    // A move is spent only when the second square holds a bubble. While it is empty the loop just
    // waits a frame for one to arrive, unless the limit is already at 0.
    if (second && second->Busy()) {
      co_await engine::waitSeconds(0.1);
      LevelData::of(engine()).SpendMove();
      if (Ball* b = second->Busy()) {
        // The square is released before the bubble is launched, so that the next pass does not
        // find the same bubble in it. The "Ball" tag makes the final sweep wait for it too.
        second->SetBusy(nullptr);
        if (main->Balls) b->transform().setParent(main->Balls);
        b->gameObject().setTag("Ball");
        b->PushBallAFterWin();
      }
      co_await engine::nextFrame();
    } else {
      co_await engine::nextFrame();
    }
    if (LevelData::of(engine()).LimitAmount() <= 0) {
      for (auto& r : grid)
        if (Ball* b = r.get()) b->StartFall();
      break;
    }
  }

  while (!engine().findAllWithTag("Ball").empty()) {
    co_await engine::waitSeconds(0.1);
    // Bubbles that are not falling are pushed off and retagged, and objects without a Ball
    // component are just retagged; otherwise they would keep this loop going for good.
    for (engine::GameObject* o : engine().findAllWithTag("Ball"))
      if (Ball* b = o->getComponent<Ball>(); b && !b->falling) {
        o->setTag("Destroy");
        b->PushBallAFterWin();
      } else if (!b) {
        o->setTag("Destroy");
      }
  }
  co_await engine::waitSeconds(1.0);

  FieldHooks::of(engine()).sound("aplauds");
  engine::Prefs& prefs = engine().prefs();
  prefs.setInt(names::prefs::kWon, 1);
  const int level = main ? main->currentLevel : LevelData::of(engine()).OpenLevel();
  const int stars = main ? main->stars : 0;
  const std::string key = fmt::format(names::prefs::kLevelStarsFormat, level);
  const int stored = prefs.getInt(key);
  // No stars on record means the level has not been won with a star before, so the event goes out
  // ahead of the write that changes this.
  if (stored == 0) Analytics::of(engine()).send(names::analytics::level::kFirstWin, std::to_string(level));
  if (stored < stars) prefs.setInt(key, stars);
  const std::string scoreKey = names::prefs::kScorePrefix + std::to_string(level);
  const int score = LevelController::of(engine()).score;
  if (prefs.getInt(scoreKey) < score) prefs.setInt(scoreKey, score);
  show(parts.LevelCleared, false);
  GameSettings& common = GameSettings::of(engine());
  common.gameType = "pass";
  // With a red-packet window pending the menu is not opened from here; gameType keeps "pass" as
  // the outcome.
  if (common.myOpenRedPackWindowData.empty()) SetGameStatus(GameState::WinMenu);
}

engine::Routine GameStateMachine::LoseAction() {
  FieldHooks::of(engine()).sound("OutOfMoves");
  show(parts.OutOfMoves, true);
  co_await engine::waitSeconds(1.5);
  show(parts.OutOfMoves, false);
  // The player may have gained moves while the banner was up; then no failure is recorded and the
  // state is left as it is.
  if (LevelData::of(engine()).LimitAmount() <= 0) {
    GameSettings& common = GameSettings::of(engine());
    common.gameType = "Fail";
    if (common.myOpenRedPackWindowData.empty()) SetGameStatus(GameState::PreFailed);
  }
  co_await engine::waitSeconds(0.1);
}
