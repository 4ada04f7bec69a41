#pragma once
#include "engine/Component.h"

// Keeps a launcher box filled: the catapult takes the next bubble when play resumes, and the
// second box gets a new bubble while moves remain, so a level hands out exactly its moves.
class LauncherBox : public engine::Component {
 public:
  void update() override;
};

// The swap control: a touch on it exchanges the ready bubble with the next one.
class ChangeControl : public engine::Component {
 public:
  float radius = 0.6f;  // world units around the object that count as touching it
  void update() override;
};
