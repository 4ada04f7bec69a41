/*
 * Fits a scene to the shape of the screen. CameraSize looks up a camera size by aspect when it
 * awakes, and Background shrinks on tall screens and picks its picture by level each time it is
 * enabled. LevelPositioner copies another object's position once, at start.
 */
#include "flow/ScreenFitting.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "field/LevelController.h"

float screenAspect(const engine::Engine& engine) {
  const engine::Camera& camera = const_cast<engine::Engine&>(engine).camera();
  if (camera.screenWidth <= 0) return 0;
  // Rounding lets real screens match the two-decimal table: 1920 by 1080 gives 1.78, 2400 by 1080
  // gives 2.22.
  return std::round(float(camera.screenHeight) / float(camera.screenWidth) * 100.f) / 100.f;
}

float CameraSize::sizeFor(const std::string& scene, float r, float sceneSize) {
  auto near = [r](float v) { return std::fabs(r - v) < 0.001f; };
  if (scene == "map") {
    static const std::pair<float, float> table[] = {{1.6f, 11.83f}, {1.78f, 12.8f}, {1.5f, 11.06f}, {1.33f, 9.76f},
                                                    {1.67f, 12.28f}, {1.25f, 9.1f},  {2.06f, 15.3f}, {2.17f, 16.05f}};
    for (auto [aspect, size] : table)
      if (near(aspect)) return size;
    // Reached only when no table entry matched, so 2.22 gets 14.82, while an unlisted aspect below
    // 2 keeps the scene's size.
    if (r >= 2) return 14.82f;
  } else if (scene == "game") {
    if (near(2.06f)) return 8;
    if (near(2.17f)) return 8.4f;
    if (r >= 2) return 8.2f;
  }
  return sceneSize;
}

// The window draws at most one frame a display refresh already: no frame rate to set here.
void CameraSize::awake() {
  engine::Camera& camera = engine().camera();
  camera.size = sizeFor(scene().name(), screenAspect(engine()), camera.size);
}

void Background::onEnable() {
  const LevelController* main = LevelController::of(engine()).current;
  if (!main) return;
  if (screenAspect(engine()) >= 2) transform().setLocalScale({0.8f, 0.8f});
  // The 0.01 keeps each twentieth level with its group: level 20 gives 0.99 and picture 0, level
  // 21 gives 1.04 and picture 1. Past the last picture the renderer keeps what it has.
  const int index = static_cast<int>(std::trunc(float(main->currentLevel) / 20.f - 0.01f));
  if (picture && index >= 0 && index < static_cast<int>(pictures.size()))
    picture->sprite = pictures[static_cast<std::size_t>(index)];
}

void LevelPositioner::start() {
  if (levelTextTips) transform().setPosition(levelTextTips->transform().position());
}
