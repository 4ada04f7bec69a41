#pragma once
#include "engine/Component.h"

// The grow animation of a vine leaf: it springs from a speck to full size and says when it has.
class LeafGrowth : public engine::Component {
 public:
  float seconds = 0.12f;
  bool grown = false;
  void start() override;
};
