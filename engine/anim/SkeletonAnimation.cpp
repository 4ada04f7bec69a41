/*
 * Plays one named clip at a time into the pose of the object's SpriteRenderer and leaves the
 * transform alone. setAnimation() picks the clip and shows its first pose; update() then advances
 * it until it completes or is replaced.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool SkeletonAnimation::setAnimation(const std::string& name, bool loop) {
  if (!clips_.count(name)) {
    spdlog::error("'{}' has no animation named '{}'", gameObject().name(), name);
    return false;
  }
  current_ = name;
  loop_ = loop;
  complete_ = false;
  time_ = 0;
  apply();
  return true;
}

void SkeletonAnimation::clearAnimation() {
  current_.clear();
  complete_ = false;
  time_ = 0;
  // Only the pose is reset; the last picture set by a clip stays on the sprite.
  if (auto* s = gameObject().getComponent<SpriteRenderer>()) s->pose = {};
}

int SkeletonAnimation::sortingOrder() const {
  auto* s = gameObject().getComponent<SpriteRenderer>();
  return s ? s->sortingOrder : 0;
}

void SkeletonAnimation::setSortingOrder(int order) {
  if (auto* s = gameObject().getComponent<SpriteRenderer>()) s->sortingOrder = order;
}

void SkeletonAnimation::start() { ready_ = true; }

void SkeletonAnimation::update() {
  ready_ = true;
  // A completed clip keeps its last pose until another is set or cleared.
  if (current_.empty() || complete_) return;
  const AnimationClip& clip = clips_.at(current_);
  time_ += engine().time().deltaTime;
  if (clip.duration <= 0 || time_ >= clip.duration) {
    // Copied because a listener may start another animation, which changes current_ while the name
    // is still in use.
    std::string name = current_;
    if (loop_ && clip.duration > 0) {
      // Time past the end carries into the next pass. A step that spans several passes still
      // reports one completion: 0.35 s into a 0.1 s clip leaves about 0.05 s.
      time_ = std::fmod(time_, clip.duration);
      apply();
    } else {
      time_ = clip.duration;
      complete_ = true;
      apply();
    }
    // Runs after all state is settled, so an animation set by a listener stands; returning at once
    // keeps this update from touching it.
    onComplete.invoke(name);
    return;
  }
  apply();
}

void SkeletonAnimation::apply() {
  auto* s = gameObject().getComponent<SpriteRenderer>();
  if (!s || current_.empty()) return;
  const AnimationClip& clip = clips_.at(current_);
  using C = AnimationClip::Curve;
  s->pose.offset = {clip.sample(C::OffsetX, time_, 0), clip.sample(C::OffsetY, time_, 0)};
  s->pose.scale = {clip.sample(C::ScaleX, time_, 1), clip.sample(C::ScaleY, time_, 1)};
  s->pose.rotation = clip.sample(C::Rotation, time_, 0);
  s->pose.alpha = clip.sample(C::Alpha, time_, 1);
  if (const std::string& f = clip.frameAt(time_); !f.empty()) s->sprite = f;
}

}  // namespace engine
