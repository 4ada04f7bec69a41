#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

// A strip that slides in across the screen, stays a moment and slides out; then its finish
// operation runs. It takes no touches, so the field stays as it was under it.
class SlidingBanner : public engine::Component {
 public:
  engine::Transform* strip = nullptr;
  float holdSeconds = 1.2f;

  void onEnable() override;
  virtual void Stop() = 0;

 private:
  engine::Routine slide();
};

// The pre-play banner: it ends the pre-play step and names the level's goal. On the first level
// it carries the how-to tip.
class PreTutorial : public SlidingBanner {
 public:
  engine::Text* Tips = nullptr;
  engine::Text* Title = nullptr;  // "Level N", the level as the player knows it
  engine::Text* Goal = nullptr;   // the level's goal ("Free 3 cubs")

  void onEnable() override;
  void Stop() override;
};

// The banner between a won level and its win popup.
class PreWinBanner : public SlidingBanner {
 public:
  void Stop() override;
};
