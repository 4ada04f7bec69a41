#pragma once
#include "engine/Component.h"

// A marker that outlives scene loads: the first one stays, later copies remove themselves.
// The level controller counts the level scenes started in it.
class LevelCounter : public engine::Component {
 public:
  struct Shared {
    LevelCounter* THIS = nullptr;
    int levelsCounted = 0;
  };
  static Shared& of(engine::Engine& engine);

  void start() override;
  void onDestroy() override;
};
