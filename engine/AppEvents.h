#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Multicast.h"

namespace engine {

// What the platform says about the app as a whole: it went to the background and came back,
// or it lost and regained the input focus.
enum class AppEvent { Pause, Resume, Focus, Blur };

std::string_view appEventName(AppEvent e);  // "pause", "resume", "focus", "blur"
std::optional<AppEvent> appEventNamed(std::string_view name);

// The app's lifecycle as components hear it. The window (or a script) sends events between
// frames; they reach the listeners at the start of the next frame, after host messages. Only
// changes count: a pause while paused, or a focus while focused, is dropped. The app starts
// running and focused.
class AppEvents {
 public:
  Multicast<bool> OnApplicationPause;  // true: to the background; false: back
  Multicast<bool> OnApplicationFocus;  // true: focus gained

  void send(AppEvent e);
  // Raises what was sent since the last delivery (the engine does at each frame start; an app
  // that is about to leave does it at once).
  void deliver();
  bool pending() const { return !queue_.empty(); }
  bool paused() const { return paused_; }
  bool focused() const { return focused_; }

  // Told of every event that counts, as it is sent (a recording).
  void setListener(std::function<void(AppEvent)> fn) { listener_ = std::move(fn); }

 private:
  std::vector<AppEvent> queue_;
  std::function<void(AppEvent)> listener_;
  bool paused_ = false, focused_ = true;  // as sent, ahead of delivery
};

}  // namespace engine
