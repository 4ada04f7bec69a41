/*
 * Offers its window through a shared slot while it exists, and empties the slot afterwards.
 */
#include "core/FeatureWindowOpener.h"

#include "engine/GameObject.h"

void FeatureWindowOpener::awake() {
  engine::GameObject* window = window_;
  FeatureWindows::of(engine()).*slot_ = [window] { window->setActive(true); };
}

void FeatureWindowOpener::onDestroy() { FeatureWindows::of(engine()).*slot_ = nullptr; }
