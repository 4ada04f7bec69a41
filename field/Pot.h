#pragma once
#include "engine/Component.h"

// A catcher at the bottom of the screen: a falling bubble that enters it pops with its points.
class Pot : public engine::Component {
 public:
  void onTriggerEnter2D(engine::Collider2D& other) override;
};
