#pragma once
#include "core/FeatureWindows.h"
#include "engine/Component.h"

// Fills one opener of FeatureWindows with "show this window" for as long as the scene that
// holds the window exists, and empties it when the scene goes. It sits on an object that is
// always active (the popups' canvas), since the window itself starts hidden.
class FeatureWindowOpener : public engine::Component {
 public:
  using Slot = CallBack<> FeatureWindows::*;
  FeatureWindowOpener(Slot slot, engine::GameObject& window) : slot_(slot), window_(&window) {}

  void awake() override;
  void onDestroy() override;

 private:
  Slot slot_;
  engine::GameObject* window_;
};
