/*
 * Polls the stored packet count every frame for the animator and label, so a change of the count
 * needs no notification.
 */
#include "flow/PopoReward.h"

#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "flow/RedPackQueue.h"

void PopoReward::update() {
  const int count = ktGameData::of(engine()).GetPopoRedPack();
  if (PopoAni) PopoAni->setInteger("PopoNum", count);
  if (lbPopoReward) lbPopoReward->text = "x" + std::to_string(count);
}

void PopoReward::AddAni() {
  if (PopoAni) PopoAni->setTrigger("AddPopoNum");
}

void PopoReward::OpenRedPack() {
  // At a count of 0 a press queues nothing; the count is not lowered here.
  if (ktGameData::of(engine()).GetPopoRedPack() < 1) return;
  redPackQueue::push(engine(), redPackQueue::kPopo);
}
