#pragma once
#include <string>

#include "core/CallBack.h"

namespace engine {
class Engine;
}

// Where the screens of other features plug into the work screens; each is filled by the layer
// that owns that screen while it exists. An empty hook means the feature is not there: its
// button still changes the work windows as it should, and nothing else happens.
struct ScreenHooks {
  static ScreenHooks& of(engine::Engine& engine);

  CallBack<const std::string&> playSound;  // a named clip of the sound player
  // The windows of other features open through FeatureWindows.

  // The common click of the work buttons.
  void click() const {
    if (playSound) playSound("click");
  }
};

// A floating tip through the common tip of the host bridge.
void showScreenTip(engine::Engine& engine, const std::string& text);
// Asks the host bridge for a rewarded video with these analytics labels; `paid` runs when it
// was watched. No failure action: a failed video leaves everything as it was (the bridge tells
// the player). Without a bridge nothing happens.
void requestScreenVideo(engine::Engine& engine, const std::string& type, const std::string& typeCn, CallBack<> paid);
// An analytics event.
void sendScreenEvent(engine::Engine& engine, const std::string& id, const std::string& value = "1");
