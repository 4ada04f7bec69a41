#pragma once
#include <string>

#include "core/CallBack.h"

// Analytics events (id, value) leave through the host bridge, which installs the sink when it
// is created. Without a bridge the events are dropped.
struct Analytics {
  static inline CallBack<const std::string&, const std::string&> sink;

  static void send(const std::string& evenid, const std::string& value) {
    if (sink) sink(evenid, value);
  }
};
