#include "scenes/PrePlayStandIn.h"

#include "flow/GameEvent.h"

void PrePlayStandIn::onEnable() {
  subscription_ = GameEvent::OnStatus.subscribe([this](GameState s) {
    // The new state is stored only after this notification: ask on the next frame.
    if (s == GameState::PrePlayBanner)
      invoke("EndPrePlay", 0.f, [] {
        if (GameEvent::status() == GameState::PrePlayBanner || GameEvent::status() == GameState::Playing)
          GameEvent::setStatus(GameState::Tutorial);
      });
  });
}

void PrePlayStandIn::onDisable() {
  if (subscription_) GameEvent::OnStatus.unsubscribe(subscription_);
  subscription_ = 0;
}
