/*
 * Plays keyed clips on an object and switches between them by rules. Each frame update() advances
 * the clock of the current state, ends or wraps its clip, writes the pose through apply(), and
 * then takes the first transition whose conditions hold. Poses are computed from rest_, which
 * awake() records through rebind(), so offsets do not add up from frame to frame. Triggers, bools
 * and integers set by other code steer the transitions.
 */
#include "engine/anim/Animator.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Animator::addState(std::string name, AnimationClip clip) {
  // The first state added becomes the default unless one was set already; the name is copied here
  // because the next line moves it away.
  if (default_.empty()) default_ = name;
  states_[std::move(name)] = std::move(clip);
}

bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::getInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::awake() { rebind(); }

void Animator::start() {
  // A state entered before the first frame is kept rather than replaced by the default.
  if (state_.empty() && !default_.empty()) play(default_);
}

// Called in mid-clip, this takes the displaced pose as the base, so later offsets go on top of it.
void Animator::rebind() {
  rest_ = {transform().localPosition(), transform().localScale(), transform().localRotation()};
}

bool Animator::play(const std::string& s) {
  if (!states_.count(s)) {
    spdlog::error("animator of '{}' has no state '{}'", gameObject().name(), s);
    return false;
  }
  state_ = s;
  time_ = 0;
  ended_ = false;
  apply();
  return true;
}

// Bools and integers keep their values, and alpha and picture stay as the clip last wrote them.
void Animator::stop() {
  state_.clear();
  time_ = 0;
  ended_ = false;
  triggers_.clear();
  transform().setLocalPosition(rest_.position);
  transform().setLocalScale(rest_.scale);
  transform().setLocalRotation(rest_.rotation);
}

float Animator::normalizedTime() const {
  if (state_.empty()) return 0;
  float d = states_.at(state_).duration;
  return d > 0 ? time_ / d : 1.f;
}

bool Animator::conditionsHold(const Transition& t) const {
  if (!t.from.empty() && t.from != state_) return false;
  // Without this, an unconditional transition from any state would restart its own target every
  // frame.
  if (t.from.empty() && t.to == state_ && t.conditions.empty()) return false;
  // A looping clip of positive length never sets ended_, so such a transition does not leave it.
  if (t.atEnd && !ended_) return false;
  for (const auto& c : t.conditions) {
    switch (c.kind) {
      case Condition::Kind::Trigger:
        if (!triggers_.count(c.parameter)) return false;
        break;
      case Condition::Kind::BoolIs:
        if (getBool(c.parameter) != (c.value != 0)) return false;
        break;
      case Condition::Kind::IntEquals:
        if (getInteger(c.parameter) != c.value) return false;
        break;
      case Condition::Kind::IntGreater:
        if (getInteger(c.parameter) <= c.value) return false;
        break;
      case Condition::Kind::IntLess:
        if (getInteger(c.parameter) >= c.value) return false;
        break;
    }
  }
  return true;
}

bool Animator::isPlaying() const {
  if (state_.empty() || !isActiveAndEnabled()) return false;
  return states_.at(state_).loop || !ended_;
}

bool Animator::isLooping() const { return isPlaying() && states_.at(state_).loop; }

void Animator::update() {
  if (!state_.empty()) {
    const AnimationClip& clip = states_.at(state_);
    const bool held = ended_;
    time_ += engine().time().deltaTime;
    if (clip.loop && clip.duration > 0) {
      // Keeps the overshoot: 0.6 s into a 0.5 s loop becomes 0.1 s.
      time_ = std::fmod(time_, clip.duration);
    } else if (!ended_ && time_ >= clip.duration) {
      ended_ = true;
      // The end pose is written before listeners run, since one of them may start another state.
      apply();
      onStateEnd.invoke(state_);
    }
    // A finished clip holds its end pose: writing it again each frame would only mark the
    // object as moved, and keep a resting window drawing.
    if (!held) apply();
  }
  // This runs without a current state too, so a transition from any state can enter one after
  // stop().
  for (const auto& t : transitions_) {
    if (!conditionsHold(t)) continue;
    // Triggers are used up only by the transition taken; others stay set for later frames.
    for (const auto& c : t.conditions)
      if (c.kind == Condition::Kind::Trigger) triggers_.erase(c.parameter);
    play(t.to);
    break;
  }
}

void Animator::apply() {
  // A listener of onStateEnd may have called stop(), leaving no clip to look up.
  if (state_.empty()) return;
  const AnimationClip& clip = states_.at(state_);
  float t = std::min(time_, clip.duration);
  using C = AnimationClip::Curve;
  Transform& tr = transform();
  if (clip.has(C::OffsetX) || clip.has(C::OffsetY))
    tr.setLocalPosition(rest_.position + Vec2{clip.sample(C::OffsetX, t, 0), clip.sample(C::OffsetY, t, 0)});
  // An axis without a curve gets factor 1 and keeps its rest scale; a rest scale of 2 with a key
  // of 1.5 gives 3.
  if (clip.has(C::ScaleX) || clip.has(C::ScaleY))
    tr.setLocalScale({rest_.scale.x * clip.sample(C::ScaleX, t, 1), rest_.scale.y * clip.sample(C::ScaleY, t, 1)});
  if (clip.has(C::Rotation)) tr.setLocalRotation(rest_.rotation + clip.sample(C::Rotation, t, 0));
  auto* sprite = gameObject().getComponent<SpriteRenderer>();
  auto* graphic = gameObject().getComponent<Graphic>();
  if (clip.has(C::Alpha)) {
    float a = clip.sample(C::Alpha, t, 1);
    if (sprite) sprite->color.a = a;
    if (graphic) graphic->color.a = a;
  }
  if (const std::string& f = clip.frameAt(t); !f.empty()) {
    if (sprite) sprite->sprite = f;
    if (auto* img = dynamic_cast<Image*>(graphic)) img->sprite = f;
  }
}

}  // namespace engine
