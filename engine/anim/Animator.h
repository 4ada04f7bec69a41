#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A stand-in for an animation state machine: states play clips on the object (its transform
// relative to the pose it had when bound, the alpha and picture of its SpriteRenderer or UI
// graphic); transitions move between states on triggers, bools and integers, or at the end
// of a state.
class Animator final : public Component {
 public:
  struct Condition {
    enum class Kind { Trigger, BoolIs, IntEquals, IntGreater, IntLess };
    Kind kind;
    std::string parameter;
    int value = 0;
  };
  struct Transition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<Condition> conditions;
    bool atEnd = false;  // only once the state's clip has played through
  };

  void addState(std::string name, AnimationClip clip);
  void addTransition(Transition t) { transitions_.push_back(std::move(t)); }
  // Entered when the animator starts (and after rebind()).
  void setDefaultState(std::string name) { default_ = std::move(name); }

  void setTrigger(const std::string& name) { triggers_.insert(name); }
  void resetTrigger(const std::string& name) { triggers_.erase(name); }
  bool triggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
  void setBool(const std::string& name, bool v) { bools_[name] = v; }
  bool getBool(const std::string& name) const;
  void setInteger(const std::string& name, int v) { ints_[name] = v; }
  int getInteger(const std::string& name) const;

  // Starts a state from its beginning (false and logged for an unknown one).
  bool play(const std::string& state);
  // Leaves every state and puts the object back in its bound pose.
  void stop();
  // Takes the object's current pose as the one clips play on.
  void rebind();
  const std::string& currentState() const { return state_; }
  bool isInState(const std::string& s) const { return state_ == s; }
  // Time in the state over its clip's duration (beyond 1 while a finished clip holds).
  float normalizedTime() const;
  // A state's clip is running (a looping one always is).
  bool isPlaying() const;
  // Playing a clip that loops, which never ends by itself.
  bool isLooping() const;

  UiEvent<const std::string&> onStateEnd;  // a clip that does not loop reached its end

  void awake() override;
  void start() override;
  void update() override;

 private:
  bool conditionsHold(const Transition& t) const;
  void apply();
  std::map<std::string, AnimationClip> states_;
  std::vector<Transition> transitions_;
  std::string default_, state_;
  std::set<std::string> triggers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> ints_;
  float time_ = 0;
  bool ended_ = false;
  struct Rest {
    Vec2 position, scale{1, 1};
    float rotation = 0;
  } rest_;
};

}  // namespace engine
