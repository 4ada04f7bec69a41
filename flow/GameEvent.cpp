/*
 * Holds the scene's game state in a single live instance and turns state changes into their
 * consequences. A change passes through SetGameStatus(), which runs the side effects, tells the
 * OnStatus listeners and then stores the value. Winning and losing start routines that play out
 * over several seconds and finish by setting the next state themselves, unless a red-packet window
 * is still pending. The win routine also writes stars and score to the prefs, where the "Won" flag
 * waits for the next Map state.
 */
#include "flow/GameEvent.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/Analytics.h"
#include "core/ktGameCommonData.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "field/Ball.h"
#include "field/BoostVariables.h"
#include "field/FieldHooks.h"
#include "field/LevelData.h"
#include "field/Square.h"
#include "field/mainscript.h"

void GameEvent::awake() {
  if (Instance && Instance != this) {
    engine().destroy(gameObject());
    return;
  }
  Instance = this;
}

void GameEvent::start() {
  // A duplicate that awake() has marked for destruction must not announce the scene a second time.
  if (Instance != this) return;
  if (scene().name() == "map") SetGameStatus(GameState::Map);
  if (scene().name() == "game") OnEnterGame();
}

void GameEvent::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameEvent::SetGameStatus(GameState value) {
  GameState stored = value;
  if (value != gameStatus_) {
    switch (value) {
      case GameState::Map: {
        engine::Prefs& prefs = engine().prefs();
        if (prefs.getInt("Won") == 1) {
          prefs.setInt("Won", 0);
          const int open = prefs.getInt("VELKO_OpenLevel");
          // Opens once the open level has reached the level count: with 100 levels, 100 < 101
          // passes at open level 100, while 100 < 100 fails at 99. Clearing "Won" first keeps a
          // later visit to the map from repeating it.
          if (mapLevelCount && mapLevelCount() < open + 1 && congratulationsMenu) congratulationsMenu();
        }
        if (!OnMapState.empty()) OnMapState();
        break;
      }
      case GameState::OutOfMoves:
        startRoutine(LoseAction());
        break;
      case GameState::GameOver:
        BoostVariables::ResetBoosts();
        break;
      case GameState::WinProccess:
        BoostVariables::ResetBoosts();
        if (!winStarted) startRoutine(WinAction());
        break;
      case GameState::Tutorial: {
        // Tutorial itself is never stored, so a further Tutorial request still counts as a change
        // and runs this case again.
        stored = GameState::Playing;
        const mainscript* main = mainscript::Instance;
        if (main && main->currentLevel == 1 && newPlayerGuide && newPlayerGuide() >= 1) ShowTutorial();
        break;
      }
      default:
        break;
    }
    // Listeners run before the field is written: GameStatus() still gives them the previous state,
    // and a state they set from here is overwritten below.
    OnStatus(stored);
  }
  // Outside the change check on purpose of the timer: a repeated request cancels the pending call
  // and starts the full second again.
  if (value == GameState::WaitAfterClose) {
    cancelInvoke("WaitAfterClose");
    invoke("WaitAfterClose", 1.0f, [this] { SetGameStatus(GameState::Playing); });
  }
  gameStatus_ = stored;
}

void GameEvent::ShowTutorial() { OnTutorialRequested(); }

void GameEvent::ShowPreTutorial() {
  if (engine::GameObject* o = scene().findIncludingInactive("Canvas/PreTutorial")) o->setActive(true);
}

engine::GameObject* GameEvent::tipsPanel(const char* name) const {
  engine::GameObject* o = scene().findIncludingInactive(std::string("Canvas/TipsPanel/") + name);
  if (!o) spdlog::error("the scene has no Canvas/TipsPanel/{}", name);
  return o;
}

engine::Routine GameEvent::WinAction() {
  winStarted = true;
  if (auto* banner = tipsPanel("LevelCleared")) banner->setActive(true);
  if (engine::GameObject* music = engine().find("Music")) music->setActive(false);
  FieldHooks::sound("winSound");
  co_await engine::waitSeconds(1.0);

  for (engine::GameObject* o : engine().findAllWithTag("Ball"))
    if (Ball* b = o->getComponent<Ball>(); b && !b->enabled()) b->StartFall();
  co_await engine::waitSeconds(1.0);

  // The bubbles are held through references that are checked at each use, because some can be
  // destroyed while the routine waits.
  std::vector<Ref<Ball>> grid;
  if (engine::GameObject* container = engine().find("-Ball")) {
    std::vector<Ball*> found;
    container->getComponentsInChildren<Ball>(found);
    for (Ball* b : found) grid.push_back(b);
  }
  for (auto& r : grid)
    if (Ball* b = r.get()) b->StartFall();

  mainscript* main = mainscript::Instance;
  for (;;) {  // bonus shots: every move left fires the next bubble upwards
    Square* second = main ? main->secondSquare() : nullptr;
    if (second && second->Busy()) {
      co_await engine::waitSeconds(0.1);
      LevelData::SpendMove();
      // The square is read again because its bubble may have left during the 0.1 s wait; the move
      // is spent either way.
      if (Ball* b = second->Busy()) {
        second->SetBusy(nullptr);
        if (main->Balls) b->transform().setParent(main->Balls);
        b->gameObject().setTag("Ball");
        b->PushBallAFterWin();
      }
      co_await engine::nextFrame();
    } else {
      co_await engine::nextFrame();
    }
    // The way out of the loop: with 3 moves left and a bubble ready each time, three passes bring
    // the limit to 0, and whatever is left of the grid then drops.
    if (LevelData::LimitAmount() <= 0) {
      for (auto& r : grid)
        if (Ball* b = r.get()) b->StartFall();
      break;
    }
  }

  // Retagging takes an object out of this search, so the loop drains. Bubbles already falling keep
  // their tag and hold the routine here until they are gone or retagged elsewhere.
  while (!engine().findAllWithTag("Ball").empty()) {
    co_await engine::waitSeconds(0.1);
    for (engine::GameObject* o : engine().findAllWithTag("Ball"))
      if (Ball* b = o->getComponent<Ball>(); b && !b->falling) {
        o->setTag("Destroy");
        b->PushBallAFterWin();
      } else if (!b) {
        o->setTag("Destroy");
      }
  }
  co_await engine::waitSeconds(1.0);

  FieldHooks::sound("aplauds");
  engine::Prefs& prefs = engine().prefs();
  prefs.setInt("Won", 1);
  const int level = main ? main->currentLevel : LevelData::OpenLevel(engine());
  const int stars = main ? main->stars : 0;
  const std::string key = fmt::format("Level.{:03d}.StarsCount", level);
  const int stored = prefs.getInt(key);
  if (stored == 0) Analytics::send("level", std::to_string(level));
  // Stars and score only ever rise: a stored 2 becomes 3 after a three-star win, but stays 2 after
  // a one-star win.
  if (stored < stars) prefs.setInt(key, stars);
  const std::string scoreKey = "Score" + std::to_string(level);
  if (prefs.getInt(scoreKey) < mainscript::score) prefs.setInt(scoreKey, mainscript::score);
  if (auto* banner = tipsPanel("LevelCleared")) banner->setActive(false);
  ktGameCommonData::gameType = "pass";
  if (ktGameCommonData::myOpenRedPackWindowData.empty()) SetGameStatus(GameState::WinMenu);
}

engine::Routine GameEvent::LoseAction() {
  FieldHooks::sound("OutOfMoves");
  if (auto* panel = tipsPanel("OutOfMoves")) panel->setActive(true);
  co_await engine::waitSeconds(1.5);
  if (auto* panel = tipsPanel("OutOfMoves")) panel->setActive(false);
  // Checked again after the banner, since moves gained during the 1.5 s call off the failure.
  if (LevelData::LimitAmount() <= 0) {
    ktGameCommonData::gameType = "Fail";
    if (ktGameCommonData::myOpenRedPackWindowData.empty()) SetGameStatus(GameState::PreFailed);
  }
  co_await engine::waitSeconds(0.1);
}
