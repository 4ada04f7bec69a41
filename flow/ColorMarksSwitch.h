#pragma once
#include "engine/Component.h"

// The settings panel's colour-marks switch: its tick shows the stored setting every time the
// panel appears, and a tap turns the marks on or off for every bubble and lamp at once.
class ColorMarksSwitch : public engine::Component {
 public:
  engine::GameObject* tick = nullptr;  // shown while the marks are on

  void onEnable() override;
  void Toggle();
};
