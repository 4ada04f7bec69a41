#pragma once
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A stand-in for a skeletal animation runtime: named animations played once or looped on the
// SpriteRenderer of the same object (as a pose on top of its transform, so the object itself
// can still be moved). It is ready from its first frame on, as a runtime is once its data is
// loaded. Its draw order is the SpriteRenderer's sorting order.
class SkeletonAnimation final : public Component {
 public:
  void addAnimation(std::string name, AnimationClip clip) { clips_[std::move(name)] = std::move(clip); }
  bool hasAnimation(const std::string& name) const { return clips_.count(name) > 0; }

  bool valid() const { return ready_; }
  // Starts the named animation from its beginning; false (and logged) for an unknown name.
  bool setAnimation(const std::string& name, bool loop);
  void clearAnimation();
  const std::string& animationName() const { return current_; }
  bool isComplete() const { return complete_; }
  bool isPlaying() const { return !current_.empty() && !complete_ && isActiveAndEnabled(); }
  bool isLooping() const { return isPlaying() && loop_; }
  float trackTime() const { return time_; }

  // Runs at the end of each pass of the animation (each loop of a looping one).
  UiEvent<const std::string&> onComplete;

  int sortingOrder() const;
  void setSortingOrder(int order);

  void start() override;
  void update() override;

 private:
  void apply();
  std::map<std::string, AnimationClip> clips_;
  std::string current_;
  bool loop_ = false, complete_ = false, ready_ = false;
  float time_ = 0;
};

}  // namespace engine
