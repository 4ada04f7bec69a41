#pragma once
#include "engine/Multicast.h"

namespace engine {

class Engine;

// Whether the application is in the foreground. It goes to the background (paused) when its
// window is minimised or the host moves it away, and comes back when restored. Components
// that keep clocks or unsaved state listen to save and stop. One per engine.
class AppLifecycle {
 public:
  static AppLifecycle& of(Engine& engine);

  bool paused() const { return paused_; }
  // Raises onPause with the new value when it changes.
  void setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    onPause(paused);
  }

  Multicast<bool> onPause;

 private:
  bool paused_ = false;
};

}  // namespace engine
