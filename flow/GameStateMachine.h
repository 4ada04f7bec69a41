#pragma once
#include <functional>

#include "core/CallBack.h"
#include "core/GameState.h"
#include "core/GameStatus.h"
#include "engine/Component.h"
#include "engine/Multicast.h"
#include "engine/Routine.h"

// The one game state of the running scene, and the only place where a level is declared won
// or lost: the setter's side effects run the win and lose sequences. While it runs it is the
// engine's GameStatusHolder, so gameStatus(engine) and setGameStatus(engine, s) reach it.
class GameStateMachine : public engine::Component, public GameStatusHolder {
 public:
  // The state machine's class-wide values, one set per engine.
  struct Shared {
    GameStateMachine* current = nullptr;
    // Raised with the state that is about to be stored (a Tutorial request is announced as
    // Playing). The menu manager opens its popups from here.
    engine::Multicast<GameState> OnStatus;
    engine::Multicast<> OnMapState;
    engine::Multicast<> OnEnterGame;
    // Asks the menu manager for its tutorial popup.
    engine::Multicast<> OnTutorialRequested;
    // The newcomer-guide counter of the player's record; without it the tutorial never opens.
    std::function<int()> newPlayerGuide;
    // The level map's number of levels, and what opens the congratulations once all are done.
    std::function<int()> mapLevelCount;
    CallBack<> congratulationsMenu;
  };
  static Shared& of(engine::Engine& engine);

  // The scene parts the builder hands over; a missing one is skipped.
  struct Parts {
    engine::GameObject* LevelCleared = nullptr;  // the win banner
    engine::GameObject* OutOfMoves = nullptr;    // the out-of-moves banner
    engine::GameObject* PreTutorial = nullptr;
  };
  Parts parts;

  bool winStarted = false;

  GameState GameStatus() const override { return gameStatus_; }
  void SetGameStatus(GameState value) override;
  void ShowWin() { SetGameStatus(GameState::WinMenu); }
  void ShowFail() { SetGameStatus(GameState::PreFailed); }
  void ShowTutorial();
  void ShowPreTutorial();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  engine::Routine WinAction();
  engine::Routine LoseAction();

  GameState gameStatus_ = GameState::Loading;
  int shotSubscription_ = 0;  // each shot of the player counts toward the full-screen ad
};
