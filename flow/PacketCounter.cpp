/*
 * Mirrors the player's count of collected packet bubbles to the label and the animator every
 * frame, and queues a kPopo packet when the button is tapped. The count itself is only read here.
 */
#include "flow/PacketCounter.h"

#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "flow/RedPackQueue.h"

void PacketCounter::update() {
  const int count = Player::of(engine()).floatingRedPacks();
  if (PopoAni) PopoAni->setInteger("PopoNum", count);
  if (lbPopoReward) lbPopoReward->text = "x" + std::to_string(count);
}

void PacketCounter::AddAni() {
  if (PopoAni) PopoAni->setTrigger("AddPopoNum");
}

void PacketCounter::OpenRedPack() {
  if (Player::of(engine()).floatingRedPacks() < 1) return;
  redPackQueue::push(engine(), redPackQueue::kPopo);
}
