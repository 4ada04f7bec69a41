/*
 * Forwards reads and changes of the state to the current holder, looked up anew on each call
 * because it may be null or replaced.
 */
#include "core/GameStatus.h"

#include "engine/Engine.h"

GameStatusSeam& GameStatusSeam::of(engine::Engine& engine) { return engine.services().get<GameStatusSeam>(); }

GameState gameStatus(engine::Engine& engine) {
  const GameStatusHolder* h = GameStatusSeam::of(engine).holder;
  return h ? h->GameStatus() : GameState::Loading;
}

void setGameStatus(engine::Engine& engine, GameState value) {
  if (GameStatusHolder* h = GameStatusSeam::of(engine).holder) h->SetGameStatus(value);
}
