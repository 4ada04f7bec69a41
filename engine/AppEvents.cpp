/*
 * Queues lifecycle changes as they are sent and raises them later in the same order. send()
 * updates the state and tells the listener at once, so paused() and focused() can be ahead of what
 * components have heard.
 */
#include "engine/AppEvents.h"

#include <array>

namespace engine {
namespace {

// The order must match AppEvent, because both lookups cast between the position here and the enum
// value.
constexpr std::array<std::string_view, 4> kNames{"pause", "resume", "focus", "blur"};

}  // namespace

std::string_view appEventName(AppEvent e) { return kNames[static_cast<std::size_t>(e)]; }

std::optional<AppEvent> appEventNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<AppEvent>(i);
  return std::nullopt;
}

void AppEvents::send(AppEvent e) {
  bool& state = e == AppEvent::Pause || e == AppEvent::Resume ? paused_ : focused_;
  const bool to = e == AppEvent::Pause || e == AppEvent::Focus;
  if (state == to) return;
  state = to;
  if (listener_) listener_(e);
  queue_.push_back(e);
}

void AppEvents::deliver() {
  std::vector<AppEvent> events;
  // Swapping first means an event sent by a handler goes into the emptied queue for the next
  // delivery, and the loop's vector does not change under it.
  events.swap(queue_);
  for (AppEvent e : events) {
    if (e == AppEvent::Pause || e == AppEvent::Resume)
      OnApplicationPause(e == AppEvent::Pause);
    else
      OnApplicationFocus(e == AppEvent::Focus);
  }
}

}  // namespace engine
