/*
 * Shows the praise for a large shot and, once it has been up for its time, queues the red packet
 * that goes with it. ShowPerfectTips picks the kind and showNews starts praise(), which reads the
 * kind back from imgID. The object's active flag doubles as the mark that a praise is running.
 * PopInTip stands apart: a tip that hides itself.
 */
#include "flow/Praise.h"

#include "bridge/HostBridge.h"
#include "bridge/InterstitialPacing.h"
#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "flow/PopupFlow.h"
#include "flow/RedPackQueue.h"

void Praise::awake() {
  // Nothing plays until the first praise.
  if (PerfaceAni) {
    PerfaceAni->gameObject().setActive(true);
    PerfaceAni->stop();
    PerfaceAni->rebind();
  }
}

void Praise::ShowPerfectTips(int count) {
  // Counts of 10 to 12 give GOOD, 13 and more GREAT.
  if (gameObject().activeSelf() || count < 10) return;
  gameObject().setActive(true);
  showNews(count >= 13 ? kGreat : kGood);
}

void Praise::showNews(int id) {
  if (id < 0 || id >= static_cast<int>(images.size())) return;
  imgID = id;
  const bool pt = GameSettings::of(engine()).SystemLanguage() == "pt";
  if (picture) {
    picture->sprite = pt ? pt_images[static_cast<std::size_t>(id)] : images[static_cast<std::size_t>(id)];
    picture->setNativeSize();
  }
  // A praise still waiting is dropped here, so its packet is never queued and the wait starts
  // afresh.
  stopAllRoutines();
  startRoutine(praise());
  if (PerfaceAni) {
    PerfaceAni->gameObject().setActive(true);
    PerfaceAni->play(id == kGreat ? "perfaceAni" : "GoodAni");
  }
  popupFlow::sound(engine(), id == kGreat ? "great" : "good");
}

void Praise::Cash(const std::string& name, float, float) { redPackQueue::push(engine(), name); }

engine::Routine Praise::praise() {
  co_await engine::waitSeconds(kShowSeconds);
  engine::Engine& e = engine();
  const bool great = imgID == kGreat;
  if (great)
    InterstitialPacing::of(e).countPerfect();
  else
    InterstitialPacing::of(e).countGood();
  namespace packet = names::analytics::packet;
  if (HostBridge::of(e).current) Analytics::of(e).send(great ? packet::kGreatPraise : packet::kGoodPraise, "1");
  Cash(great ? redPackQueue::kGreat : redPackQueue::kGood);
  // Hiding comes last and lets ShowPerfectTips accept the next shot.
  gameObject().setActive(false);
}

void PopInTip::showNews(engine::Vec2 pos) {
  // Clearing the old tween and timer gives a repeated tip its full 0.3 s from the latest call.
  engine::tween::kill(gameObject());
  cancelInvoke("Hide");
  gameObject().setActive(true);
  transform().setLocalPosition(pos);
  transform().setLocalScale({0, 0});
  engine::tween::scale(transform(), 1.f, 0.1f).setEase(engine::Ease::Linear);
  invoke("Hide", 0.1f + 0.2f, [this] { gameObject().setActive(false); });
}
