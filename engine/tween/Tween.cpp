/*
 * Passes the calls on a handle to the TweenManager by id, and builds the plans that start new
 * tweens. A plan is a set of closures: capture reads the start value, apply sets the mix for a
 * given fraction, and finish sets the exact end. The closures hold plain references to the
 * transform or component they change, so they may run only while it lives; the plan names its
 * target object for that reason. Each factory returns the handle from start(), ready for chained
 * setters.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

bool Tween::active() const { return manager_ && manager_->active(id_); }
// Like the setters below, it still returns the handle when there is no manager, so a chain on an
// empty handle runs through without effect.
Tween& Tween::setEase(Ease ease) {
  if (manager_) manager_->setEase(id_, ease);
  return *this;
}
Tween& Tween::setDelay(float seconds) {
  if (manager_) manager_->setDelay(id_, seconds);
  return *this;
}
Tween& Tween::setRealTime(bool real) {
  if (manager_) manager_->setRealTime(id_, real);
  return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
  if (manager_) manager_->setLoops(id_, loops, type);
  return *this;
}
Tween& Tween::setDecorative() {
  if (manager_) manager_->setDecorative(id_);
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  if (manager_) manager_->setOnComplete(id_, std::move(fn));
  return *this;
}
void Tween::kill(bool complete) {
  if (manager_) manager_->kill(id_, complete);
}

namespace tween {
namespace {

// Mixes alpha as well and does not clamp: a channel going from 0.2 to 0.7 is 0.75 at t = 1.1.
Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A tween of one value reached through get/set on an object that may go away.
template <class T, class Get, class Set, class Mix>
Tween make(GameObject& target, const void* component, T to, float duration, Get get, Set set, Mix mix) {
  // Shared between two closures: capture writes the start value and apply reads it. Captured by
  // value, apply would keep its own copy and never see the start. It follows that capture has to
  // run before the first apply.
  auto from = std::make_shared<T>();
  TweenManager::Plan plan;
  plan.target = &target;
  // Null for the transform tweens; colour, fade and fill tweens pass the component that their
  // closures refer to.
  plan.component = component;
  plan.duration = duration;
  plan.capture = [from, get] { *from = get(); };
  plan.apply = [from, to, set, mix](float f) { set(mix(*from, to, f)); };
  // Sets the end value itself, as from + (to - from) can miss it by a float rounding error.
  plan.finish = [to, set] { set(to); };
  return TweenManager::of(target.engine()).start(std::move(plan));
}

auto vecMix = [](Vec2 a, Vec2 b, float t) { return Vec2::lerp(a, b, t); };

// A move whose end is fixed only when it starts: start + offset.
template <class Get, class Set>
Tween moveByOffset(Transform& t, Vec2 offset, float duration, Get get, Set set) {
  // Neither end is known yet, so both live in shared storage that capture fills. With offset {10,
  // 0}, an object that stands at {5, 2} when capture runs ends at {15, 2}, wherever it stood when
  // this function was called.
  auto ends = std::make_shared<std::pair<Vec2, Vec2>>();
  TweenManager::Plan plan;
  plan.target = &t.gameObject();
  plan.duration = duration;
  plan.capture = [ends, offset, get] {
    ends->first = get();
    ends->second = ends->first + offset;
  };
  plan.apply = [ends, set](float f) { set(Vec2::lerp(ends->first, ends->second, f)); };
  plan.finish = [ends, set] { set(ends->second); };
  return TweenManager::of(t.gameObject().engine()).start(std::move(plan));
}
auto floatMix = [](float a, float b, float t) { return a + (b - a) * t; };

}  // namespace

// Capturing the reference parameter by reference binds to the Transform itself, so the lambdas
// stay valid after this function returns. The same holds for the factories below.
Tween move(Transform& t, Vec2 to, float duration) {
  return make(t.gameObject(), nullptr, to, duration, [&t] { return t.position(); },
              [&t](Vec2 v) { t.setPosition(v); }, vecMix);
}

Tween localMove(Transform& t, Vec2 to, float duration) {
  return make(t.gameObject(), nullptr, to, duration, [&t] { return t.localPosition(); },
              [&t](Vec2 v) { t.setLocalPosition(v); }, vecMix);
}

Tween moveBy(Transform& t, Vec2 offset, float duration) {
  return moveByOffset(t, offset, duration, [&t] { return t.position(); }, [&t](Vec2 v) { t.setPosition(v); });
}

Tween localMoveBy(Transform& t, Vec2 offset, float duration) {
  return moveByOffset(t, offset, duration, [&t] { return t.localPosition(); },
                      [&t](Vec2 v) { t.setLocalPosition(v); });
}

Tween scale(Transform& t, Vec2 to, float duration) {
  return make(t.gameObject(), nullptr, to, duration, [&t] { return t.localScale(); },
              [&t](Vec2 v) { t.setLocalScale(v); }, vecMix);
}

Tween scale(Transform& t, float to, float duration) { return scale(t, Vec2{to, to}, duration); }

// The angle is mixed as a plain number, not the short way round: a start read as 350 with a goal
// of 10 passes 180 at the middle.
Tween rotate(Transform& t, float toDegrees, float duration) {
  return make(t.gameObject(), nullptr, toDegrees, duration, [&t] { return t.localRotation(); },
              [&t](float v) { t.setLocalRotation(v); }, floatMix);
}

// Writes all four channels, so running it along with a fade on the same renderer makes both set
// alpha, and the later write in a frame wins.
Tween color(SpriteRenderer& s, Color to, float duration) {
  return make(s.gameObject(), &s, to, duration, [&s] { return s.color; }, [&s](Color c) { s.color = c; }, lerp);
}

Tween color(Graphic& g, Color to, float duration) {
  return make(g.gameObject(), &g, to, duration, [&g] { return g.color; }, [&g](Color c) { g.color = c; }, lerp);
}

// Touches alpha alone and reads the colour afresh, so red, green and blue can change during the
// fade.
Tween fade(SpriteRenderer& s, float toAlpha, float duration) {
  return make(s.gameObject(), &s, toAlpha, duration, [&s] { return s.color.a; }, [&s](float a) { s.color.a = a; },
              floatMix);
}

Tween fade(Graphic& g, float toAlpha, float duration) {
  return make(g.gameObject(), &g, toAlpha, duration, [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; },
              floatMix);
}

Tween fade(CanvasGroup& g, float toAlpha, float duration) {
  return make(g.gameObject(), &g, toAlpha, duration, [&g] { return g.alpha; }, [&g](float a) { g.alpha = a; },
              floatMix);
}

Tween fill(Image& image, float to, float duration) {
  return make(image.gameObject(), &image, to, duration, [&image] { return image.fillAmount(); },
              [&image](float v) { image.setFillAmount(v); }, floatMix);
}

// The start is given, so there is nothing to capture: from 2 to 6, a fraction of 0.25 sets 3.
// Without an owner the plan has no target, so whatever set refers to must outlive the tween unless
// the caller kills it first.
Tween value(Engine& engine, float from, float to, float duration, std::function<void(float)> set,
            GameObject* owner) {
  TweenManager::Plan plan;
  plan.target = owner;
  plan.duration = duration;
  // apply and finish each hold their own copy of set, so state that the function keeps by value is
  // not shared between them.
  plan.apply = [from, to, set](float f) { set(from + (to - from) * f); };
  plan.finish = [to, set] { set(to); };
  return TweenManager::of(engine).start(std::move(plan));
}

int kill(GameObject& target, bool complete) { return TweenManager::of(target.engine()).killTarget(target, complete); }

}  // namespace tween
}  // namespace engine
