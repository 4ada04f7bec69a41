#pragma once
#include <string>

#include "core/CallBack.h"

namespace engine {
class Engine;
}

// Analytics events (id, value) leave through the host bridge, which installs the sink when it
// is created. Without a bridge the events are dropped.
struct Analytics {
  static Analytics& of(engine::Engine& engine);

  CallBack<const std::string&, const std::string&> sink;

  void send(const std::string& evenid, const std::string& value) const {
    if (sink) sink(evenid, value);
  }
};
