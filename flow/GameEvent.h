#pragma once
#include <functional>

#include "core/CallBack.h"
#include "core/GameState.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "field/Multicast.h"

// The one game state of the running scene, and the only place where a level is declared won
// or lost: the setter's side effects run the win and lose sequences.
class GameEvent : public engine::Component {
 public:
  static inline GameEvent* Instance = nullptr;
  // Raised with the state that is about to be stored (a Tutorial request is announced as
  // Playing). The menu manager opens its popups from here.
  static inline Multicast<GameState> OnStatus;
  static inline Multicast<> OnMapState;
  static inline Multicast<> OnEnterGame;
  // Asks the menu manager for its tutorial popup.
  static inline Multicast<> OnTutorialRequested;
  // The newcomer-guide counter of the player's record; without it the tutorial never opens.
  static inline std::function<int()> newPlayerGuide;
  // The level map's number of levels, and what opens the congratulations once all are done.
  static inline std::function<int()> mapLevelCount;
  static inline CallBack<> congratulationsMenu;

  bool winStarted = false;

  GameState GameStatus() const { return gameStatus_; }
  void SetGameStatus(GameState value);
  void ShowWin() { SetGameStatus(GameState::WinMenu); }
  void ShowFail() { SetGameStatus(GameState::PreFailed); }
  void ShowTutorial();
  void ShowPreTutorial();

  // The state of the running scene (Loading when there is none), and its setter.
  static GameState status() { return Instance ? Instance->GameStatus() : GameState::Loading; }
  static void setStatus(GameState value) {
    if (Instance) Instance->SetGameStatus(value);
  }

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  engine::Routine WinAction();
  engine::Routine LoseAction();
  engine::GameObject* tipsPanel(const char* name) const;

  GameState gameStatus_ = GameState::Loading;
};
