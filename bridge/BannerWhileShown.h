#pragma once
#include "engine/Component.h"

// Marks a screen element that carries the native banner: the banner shows while the element is
// visible and hides with it.
class BannerWhileShown : public engine::Component {
 public:
  void onEnable() override;
  void onDisable() override;
};
