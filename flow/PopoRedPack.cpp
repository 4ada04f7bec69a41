/*
 * Drives the bubble with two flags and a few timed calls. Enabling it schedules show(), which pops
 * the bubble up and starts the repeating move(); a tap runs gotoRedPack(), which queues a packet
 * and calls hide(). isMove is true only between show() and hide(), and isleft carries the current
 * side from one crossing to the next.
 */
#include "flow/PopoRedPack.h"

#include "core/ktGameCommonData.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/tween/Tween.h"
#include "flow/RedPackQueue.h"

PopoRedPack::Shared& PopoRedPack::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void PopoRedPack::awake() { of(engine())._ins = this; }

void PopoRedPack::onDestroy() {
  Shared& shared = of(engine());
  // A newer instance may already have registered in awake(), so the slot is cleared only by its
  // current holder.
  if (shared._ins == this) shared._ins = nullptr;
}

void PopoRedPack::start() {
  if (parts.position1) pos1 = parts.position1->localPosition();
  if (parts.position2) pos2 = parts.position2->localPosition();
}

void PopoRedPack::onEnable() {
  if (parts.btnPopo) parts.btnPopo->setActive(false);
  isMove = false;
  hiding_ = false;
  // Clears calls pending from an earlier enable, so no old Deactivate can hide the new bubble.
  cancelInvoke();
  invoke("Show", engine().random().range(kShowMin, kShowMax), [this] { show(); });
}

// The integer draw gives 0 to 4, hence heights -200, -100, 0, 100 or 200.
float PopoRedPack::randomHeight() { return 100.f * static_cast<float>(engine().random().range(0, 5)) - 200.f; }

void PopoRedPack::show() {
  if (!parts.btnPopo) return;
  isleft = engine().random().value() < 0.5f;
  engine::Transform& bubble = parts.btnPopo->transform();
  bubble.setLocalPosition({(isleft ? pos1 : pos2).x, randomHeight()});
  bubble.setLocalScale({0, 0});
  parts.btnPopo->setActive(true);
  engine::tween::scale(bubble, 1.f, kPopSeconds).setEase(engine::Ease::InOutBack);
  isMove = true;
  // The first crossing waits for the pop to end; the interval equals the crossing time, so one
  // crossing ends as the next begins.
  invokeRepeating("Move", kPopSeconds, kCrossSeconds, [this] { move(); });
}

void PopoRedPack::move() {
  if (!isMove || !parts.btnPopo) return;
  isleft = !isleft;
  const float x = (isleft ? pos1 : pos2).x;
  engine::tween::localMove(parts.btnPopo->transform(), {x, randomHeight()}, kCrossSeconds).setEase(engine::Ease::Linear);
}

void PopoRedPack::gotoRedPack() {
  if (hiding_ || !isMove) return;  // one packet for one bubble, however often it is tapped
  redPackQueue::push(engine(), redPackQueue::kBubble);
  hide();
}

void PopoRedPack::hide() {
  hiding_ = true;
  isMove = false;
  ktGameCommonData::of(engine()).popoCash = 0;
  cancelInvoke("Move");
  if (!parts.btnPopo) return;
  // The running crossing is killed before the shrink starts; killing afterwards would stop the
  // shrink too.
  engine::tween::kill(*parts.btnPopo);
  engine::tween::scale(parts.btnPopo->transform(), 0.f, kHideSeconds).setEase(engine::Ease::Linear);
  invoke("Deactivate", kHideSeconds, [this] {
    if (parts.btnPopo) parts.btnPopo->setActive(false);
  });
}
