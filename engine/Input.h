#pragma once
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct PointerEvent {
  enum class Type { Move, Press, Release };
  Type type = Type::Move;
  Vec2 screen;  // pixels, origin top-left
};

// The keys the game reads. Back is the Escape key and the host's back button.
enum class Key { Back, Left, Right, Up, Down, Space, Tab, Return, Backspace };
inline constexpr std::size_t kKeyCount = 9;

std::string_view keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);

struct KeyEvent {
  Key key = Key::Back;
  bool down = true;
};

// Mouse-wheel notches at a screen point: positive turns away from the player (up the list).
struct WheelEvent {
  float notches = 0;
  Vec2 screen;
};

// Typed text (UTF-8) for the focused input field.
struct TextEvent {
  std::string utf8;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, TextEvent, WheelEvent>;

// The pointer (mouse or touch) and the keys as the game sees them during one frame.
class Input {
 public:
  Vec2 position() const { return position_; }
  bool pressed() const { return pressed_; }
  bool pressedThisFrame() const { return down_; }
  bool releasedThisFrame() const { return up_; }
  // Whether the pointer is the UI's: over a UI element that takes it, or held by the UI while a
  // window is open or has just gone (heldByUi). Answered by the UI layer.
  bool overUi() const { return heldByUi_ || (overUi_ && overUi_(position_)); }
  // The same for any screen point (where a press would land).
  bool overUiAt(Vec2 screen) const { return overUi_ && overUi_(screen); }
  void setOverUiQuery(std::function<bool(Vec2)> q) { overUi_ = std::move(q); }
  // Whether the UI keeps the pointer this frame wherever it is: nothing under the UI may take a
  // press or a release. Set by the UI layer at the start of each frame.
  bool heldByUi() const { return heldByUi_; }
  void setHeldByUi(bool held) { heldByUi_ = held; }

  bool keyPressedThisFrame(Key k) const { return keys_[index(k)].down; }
  bool keyHeld(Key k) const { return keys_[index(k)].held; }
  bool keyReleasedThisFrame(Key k) const { return keys_[index(k)].up; }
  // Text typed this frame, in order.
  const std::vector<std::string>& typed() const { return typed_; }
  // Wheel notches turned this frame, and where the pointer was for them.
  float wheel() const { return wheel_; }
  Vec2 wheelAt() const { return wheelAt_; }

  // Events from a device or a script. Each frame applies queued pointer events up to and
  // including one press or release, and key events up to a second change of one key, so every
  // press and release is seen by one whole frame.
  void push(PointerEvent e);
  void push(KeyEvent e);
  void push(TextEvent e);
  void push(WheelEvent e);
  void push(const InputEvent& e);
  std::size_t queued() const { return queue_.size() + keyQueue_.size() + textQueue_.size() + (wheelQueued_ != 0); }
  void beginFrame();

  // Told of every event as it is pushed, before the frame that sees it (a recording).
  void setListener(std::function<void(const InputEvent&)> fn) { listener_ = std::move(fn); }

 private:
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  void notify(const InputEvent& e) {
    if (listener_) listener_(e);
  }

  struct KeyState {
    bool held = false, down = false, up = false;
  };
  std::deque<PointerEvent> queue_;
  std::deque<KeyEvent> keyQueue_;
  std::deque<std::string> textQueue_;
  std::function<bool(Vec2)> overUi_;
  std::function<void(const InputEvent&)> listener_;
  Vec2 position_{};
  bool pressed_ = false, down_ = false, up_ = false;
  bool heldByUi_ = false;
  std::array<KeyState, kKeyCount> keys_{};
  std::vector<std::string> typed_;
  float wheelQueued_ = 0, wheel_ = 0;
  Vec2 wheelQueuedAt_{}, wheelAt_{};
};

}  // namespace engine
