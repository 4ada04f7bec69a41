/*
 * Works out whether the engine must draw at every refresh, may rest until a given time, or can
 * wait for input. frameNeed() asks the sources in turn and returns at the first that keeps it
 * busy, so the walk over all objects comes late and a busy answer carries no wake-up times.
 * Otherwise the soonest game time and real time are merged from routines, the invoker and
 * FrameRequests, with the text caret adding a real time.
 */
#include "engine/draw/Activity.h"

#include <cmath>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Service.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// An empty `t` changes nothing: with 5.0 held, 3.5 replaces it while 7.0 or no value leaves 5.0.
void earliest(std::optional<double>& at, std::optional<double> t) {
  if (t && (!at || *t < *at)) at = t;
}

// Something on screen moves by itself: busy when it ends by itself, decoration when it loops.
void movingObjects(Engine& engine, FrameNeed& need) {
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) {
    scene->forEachObject([&](GameObject& o) {
      // Once something busy is found, the remaining calls return at once; a decoration does not
      // stop the walk, because a later object may still be busy.
      if (need.busy || o.destroyed() || !o.activeInHierarchy()) return;
      for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        // The three kinds are final: comparing the type is cheaper than casting, and this runs
        // over every component each frame.
        const std::type_info& type = typeid(*c);
        if (type == typeid(ParticleEffect)) {
          if (static_cast<const ParticleEffect&>(*c).isAlive()) need.busy = "particles";
        } else if (type == typeid(Animator)) {
          const auto& a = static_cast<const Animator&>(*c);
          if (a.isPlaying()) (a.isLooping() ? need.decoration : need.busy) = a.isLooping() ? "a looping animation" : "an animation";
        } else if (type == typeid(SkeletonAnimation)) {
          const auto& s = static_cast<const SkeletonAnimation&>(*c);
          if (s.isPlaying()) (s.isLooping() ? need.decoration : need.busy) = s.isLooping() ? "a looping animation" : "an animation";
        }
        if (need.busy) return;
      }
    });
    if (need.busy) break;
  }
}

}  // namespace

FrameNeed frameNeed(Engine& engine) {
  FrameNeed need;
  const Time& time = engine.time();
  if (engine.input().queued() > 0) need.busy = "input";
  else if (engine.hasPendingWork()) need.busy = "work queued for the next frame";
  const auto* tweens = findService<TweenManager>(engine);
  const std::size_t decorative = tweens ? tweens->countDecorative() : 0;
  if (need.busy) return need;
  if (tweens && tweens->count() > decorative) need.busy = "a tween";
  else if (engine.physics().anyBodyMoving()) need.busy = "a moving body";
  if (need.busy) return need;
  // Decoration is no reason to return: the wake-up times below are still wanted beside it.
  if (decorative > 0) need.decoration = "a decorative tween";

  const auto wake = engine.routines().nextWake();
  if (wake.everyFrame) {
    need.busy = "a routine waiting for a frame";
    return need;
  }
  movingObjects(engine, need);
  if (need.busy) return need;
  earliest(need.gameTime, wake.gameTime);
  earliest(need.realTime, wake.realTime);
  earliest(need.gameTime, engine.invoker().nextDue());
  if (const auto* requests = findService<FrameRequests>(engine)) {
    earliest(need.gameTime, requests->gameTime());
    earliest(need.realTime, requests->realTime());
  }
  // A focused text field's caret blinks on the half second of real time.
  if (const auto* events = findService<EventSystem>(engine); events && events->focused())
    earliest(need.realTime, (std::floor(time.unscaledTime * 2) + 1) / 2);
  // The caret's time lies strictly ahead: at 3.2 it is 3.5, and at exactly 3.5 it is 4.0.
  return need;
}

FrameRequests& FrameRequests::of(Engine& engine) { return service<FrameRequests>(engine); }

// One time is kept per clock. After requests for 5 and 8 only 5 is held, so whoever wanted 8 has
// to ask again once 5 has passed.
void FrameRequests::atGameTime(double t) { earliest(game_, t); }
void FrameRequests::atRealTime(double t) { earliest(real_, t); }

void FrameRequests::passed(double gameNow, double realNow) {
  if (game_ && *game_ <= gameNow) game_.reset();
  if (real_ && *real_ <= realNow) real_.reset();
}

}  // namespace engine
