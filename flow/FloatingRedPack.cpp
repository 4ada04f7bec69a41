/*
 * Shows a bubble after a random wait, lets it drift between two sides and queues one packet when
 * it is tapped. Enabling resets the flags and schedules show(), which starts a repeating move()
 * that flips the side each time. A tap goes through gotoRedPack() to hide(), which stops the
 * drifting and switches the bubble off once it has shrunk.
 */
#include "flow/FloatingRedPack.h"

#include "core/GameSettings.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/tween/Tween.h"
#include "flow/RedPackQueue.h"

FloatingRedPack::Shared& FloatingRedPack::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void FloatingRedPack::awake() { of(engine()).current = this; }

void FloatingRedPack::onDestroy() {
  Shared& shared = of(engine());
  if (shared.current == this) shared.current = nullptr;
}

void FloatingRedPack::start() {
  if (parts.position1) pos1 = parts.position1->localPosition();
  if (parts.position2) pos2 = parts.position2->localPosition();
}

void FloatingRedPack::onEnable() {
  if (parts.btnPopo) parts.btnPopo->setActive(false);
  isMove = false;
  hiding_ = false;
  cancelInvoke();
  invoke("Show", engine().random().range(kShowMin, kShowMax), [this] { show(); });
}

// Heights lie on steps of 100 units starting at -200: a draw of 3 gives 300 - 200 = 100.
float FloatingRedPack::randomHeight() { return 100.f * static_cast<float>(engine().random().range(0, 5)) - 200.f; }

void FloatingRedPack::show() {
  if (!parts.btnPopo) return;
  isleft = engine().random().value() < 0.5f;
  engine::Transform& bubble = parts.btnPopo->transform();
  bubble.setLocalPosition({(isleft ? pos1 : pos2).x, randomHeight()});
  bubble.setLocalScale({0, 0});
  parts.btnPopo->setActive(true);
  engine::tween::scale(bubble, 1.f, kPopSeconds).setEase(engine::Ease::InOutBack);
  isMove = true;
  // The first crossing waits 0.3 s for the pop to end; after that the repeat interval equals the
  // tween's 15 s, so one crossing ends as the next begins.
  invokeRepeating("Move", kPopSeconds, kCrossSeconds, [this] { move(); });
}

void FloatingRedPack::move() {
  if (!isMove || !parts.btnPopo) return;
  isleft = !isleft;
  const float x = (isleft ? pos1 : pos2).x;
  engine::tween::localMove(parts.btnPopo->transform(), {x, randomHeight()}, kCrossSeconds)
      .setEase(engine::Ease::Linear)
      .setDecorative();
}

void FloatingRedPack::gotoRedPack() {
  if (hiding_ || !isMove) return;  // one packet for one bubble, however often it is tapped
  redPackQueue::push(engine(), redPackQueue::kBubble);
  hide();
}

void FloatingRedPack::hide() {
  hiding_ = true;
  isMove = false;
  GameSettings::of(engine()).popoCash = 0;
  cancelInvoke("Move");
  if (!parts.btnPopo) return;
  // Ends the crossing under way, so the bubble shrinks where it stands.
  engine::tween::kill(*parts.btnPopo);
  engine::tween::scale(parts.btnPopo->transform(), 0.f, kHideSeconds).setEase(engine::Ease::Linear);
  invoke("Deactivate", kHideSeconds, [this] {
    if (parts.btnPopo) parts.btnPopo->setActive(false);
  });
}
