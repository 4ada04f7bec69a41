/*
 * Queues device events as they are pushed and turns them into per-frame state in beginFrame.
 * Pointer and key queues may carry events over to later frames, while text and wheel turns are
 * handed over whole. The listener hears each accepted event at push time.
 */
#include "engine/Input.h"

#include <cmath>

namespace engine {
namespace {

constexpr std::array<std::string_view, kKeyCount> kKeyNames{"back", "left",  "right",  "up",       "down",
                                                            "space", "tab", "return", "backspace"};

}  // namespace

std::string_view keyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

std::optional<Key> keyNamed(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

void Input::push(PointerEvent e) {
  notify(e);
  queue_.push_back(e);
}

void Input::push(KeyEvent e) {
  notify(e);
  keyQueue_.push_back(e);
}

void Input::push(TextEvent e) {
  if (e.utf8.empty()) return;
  notify(e);
  textQueue_.push_back(std::move(e.utf8));
}

void Input::push(WheelEvent e) {
  // A single NaN or infinity would stay in the running sum for the rest of the frame.
  if (e.notches == 0 || !std::isfinite(e.notches)) return;
  notify(e);
  wheelQueued_ += e.notches;
  wheelQueuedAt_ = e.screen;
}

void Input::push(const InputEvent& e) {
  std::visit([this](const auto& ev) { push(ev); }, e);
}

void Input::beginFrame() {
  down_ = up_ = false;
  while (!queue_.empty()) {
    PointerEvent e = queue_.front();
    queue_.pop_front();
    position_ = e.screen;
    if (e.type == PointerEvent::Type::Press) {
      pressed_ = down_ = true;
      break;
    }
    if (e.type == PointerEvent::Type::Release) {
      // A release without a press reports nothing, yet still ends this frame's pointer events.
      if (pressed_) up_ = true;
      pressed_ = false;
      break;
    }
  }

  std::array<bool, kKeyCount> changed{};
  for (auto& k : keys_) k.down = k.up = false;
  while (!keyQueue_.empty()) {
    const KeyEvent e = keyQueue_.front();
    KeyState& k = keys_[index(e.key)];
    // With down, up, down queued for one key, this frame takes the first down; the up stays at the
    // front, and all keys behind it wait too.
    if (changed[index(e.key)]) break;  // the second change waits for the next frame
    keyQueue_.pop_front();
    if (e.down == k.held) continue;  // a repeat, or a release of a key not held
    changed[index(e.key)] = true;
    k.held = e.down;
    (e.down ? k.down : k.up) = true;
  }

  typed_.assign(textQueue_.begin(), textQueue_.end());
  textQueue_.clear();
  wheel_ = wheelQueued_;
  wheelAt_ = wheelQueuedAt_;
  wheelQueued_ = 0;
}

}  // namespace engine
