#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct PointerEvent {
  enum class Type { Move, Press, Release };
  Type type = Type::Move;
  Vec2 screen;  // pixels, origin top-left
};

// The pointer (mouse or touch) as the game sees it during one frame.
class Input {
 public:
  Vec2 position() const { return position_; }
  bool pressed() const { return pressed_; }
  bool pressedThisFrame() const { return down_; }
  bool releasedThisFrame() const { return up_; }
  // Whether the pointer is over a UI element that takes it; answered by the UI layer.
  bool overUi() const { return overUi_ && overUi_(position_); }
  void setOverUiQuery(std::function<bool(Vec2)> q) { overUi_ = std::move(q); }

  // Events from a device or a script; each frame applies queued events up to and including
  // one press or release, so every press and release is seen by one whole frame.
  void push(PointerEvent e) { queue_.push_back(e); }
  std::size_t queued() const { return queue_.size(); }
  void beginFrame();

 private:
  std::deque<PointerEvent> queue_;
  std::function<bool(Vec2)> overUi_;
  Vec2 position_{};
  bool pressed_ = false, down_ = false, up_ = false;
};

}  // namespace engine
