#pragma once
#include "engine/Component.h"

// Ends the pre-play step until the pre-play banner exists: one frame after the field reports
// PrePlayBanner it asks for Tutorial (stored as Playing), as the banner's finish will. The popup
// layer replaces this component with the banner itself.
class PrePlayStandIn : public engine::Component {
 public:
  void onEnable() override;
  void onDisable() override;

 private:
  int subscription_ = 0;
};
