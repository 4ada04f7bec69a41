#include "scenes/PrePlayStandIn.h"

#include "flow/GameEvent.h"

void PrePlayStandIn::onEnable() {
  subscription_ = GameEvent::of(engine()).OnStatus.subscribe([this](GameState s) {
    // The new state is stored only after this notification: ask on the next frame.
    if (s == GameState::PrePlayBanner)
      invoke("EndPrePlay", 0.f, [&e = engine()] {
        const GameState now = gameStatus(e);
        if (now == GameState::PrePlayBanner || now == GameState::Playing) setGameStatus(e, GameState::Tutorial);
      });
  });
}

void PrePlayStandIn::onDisable() {
  if (subscription_) GameEvent::of(engine()).OnStatus.unsubscribe(subscription_);
  subscription_ = 0;
}
