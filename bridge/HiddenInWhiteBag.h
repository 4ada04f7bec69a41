#pragma once
#include "engine/Component.h"

// Marks a part of a screen that a white-package build does not show: it hides its element
// when it starts in such a build.
class HiddenInWhiteBag : public engine::Component {
 public:
  void start() override;
};
