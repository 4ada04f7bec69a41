#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

// The screen's height over its width, to two decimals (1.78 for the reference screen).
float screenAspect(const engine::Engine& engine);

// On the camera: fits its size to tall screens, by a table for each scene.
class CameraSize : public engine::Component {
 public:
  // The camera size for an aspect in a scene; the scene's own size when no entry fits.
  static float sizeFor(const std::string& sceneName, float aspect, float sceneSize);
  void awake() override;
};

// The level backdrop: smaller on very tall screens, and one picture for every twenty levels.
class Background : public engine::Component {
 public:
  std::vector<std::string> pictures;
  engine::SpriteRenderer* picture = nullptr;  // the renderer that shows them

  void onEnable() override;
};

// Moves itself onto its levelTextTips object when it is made.
class LevelPositioner : public engine::Component {
 public:
  engine::GameObject* levelTextTips = nullptr;
  void start() override;
};
