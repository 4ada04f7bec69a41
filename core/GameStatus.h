#pragma once
#include "core/GameState.h"

namespace engine {
class Engine;
}

// The game state as the layers below the state machine see it. GameStateMachine (flow/) holds the
// state and runs the side effects of its setter; while it runs it is the engine's holder, so
// the field reads the state and asks for changes without knowing the state machine.
class GameStatusHolder {
 public:
  virtual GameState GameStatus() const = 0;
  virtual void SetGameStatus(GameState value) = 0;

 protected:
  ~GameStatusHolder() = default;
};

struct GameStatusSeam {
  GameStatusHolder* holder = nullptr;
  static GameStatusSeam& of(engine::Engine& engine);
};

// The state of the running scene (Loading while no state machine runs), and a change through
// the holder's setter (nothing while none runs).
GameState gameStatus(engine::Engine& engine);
void setGameStatus(engine::Engine& engine, GameState value);
