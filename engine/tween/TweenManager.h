#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;

// Runs every tween of an engine in the frame's tween phase.
class TweenManager : public Component {
 public:
  static TweenManager& of(Engine& engine);

  struct Plan {
    GameObject* target = nullptr;        // tweens stop when it is deleted; may be null
    const void* component = nullptr;     // a component of target that must still be attached
    std::function<void()> capture;       // takes the start value when the tween starts
    std::function<void(float)> apply;    // eased fraction 0..1 (beyond for back and elastic)
    std::function<void()> finish;        // sets the exact end value
    float duration = 0;
  };
  Tween start(Plan plan);

  bool active(uint64_t id) const;
  void setEase(uint64_t id, Ease e);
  void setDelay(uint64_t id, float s);
  void setRealTime(uint64_t id, bool real);
  void setLoops(uint64_t id, int loops, LoopType type);
  void setDecorative(uint64_t id);
  void setOnComplete(uint64_t id, std::function<void()> fn);
  void kill(uint64_t id, bool complete);
  int killTarget(const GameObject& target, bool complete);
  std::size_t count() const;
  // Of them, the decoration: those that loop for ever (a bounce, a glow) or were marked so.
  std::size_t countDecorative() const;

  void awake() override;
  void onDestroy() override;
  void step();

 private:
  struct Entry;
  Entry* findEntry(uint64_t id) const;
  bool targetGone(const Entry& e) const;
  void finishEntry(Entry& e);

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int systemId_ = 0;
};

}  // namespace engine
