/*
 * Builds one level button from UI factory parts and ties it to a new Level component. The parts
 * are handed over as pointers, and Level's start() later fills in the number, hides the lock and
 * lights the stars, which is why the label is empty and the stars are off here.
 */
#include "flow/LevelButton.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "flow/Level.h"

Level& addLevelButton(engine::GameObject& parent, int number, engine::Vec2 position) {
  engine::Button& button = engine::addButton(parent, "Level" + std::to_string(number), "ball_BLUE", position, {112, 112});
  button.getComponent<engine::Image>()->type = engine::Image::Type::Simple;
  engine::GameObject& o = button.gameObject();
  auto& level = o.addComponent<Level>();
  level.number = number;
  level.label = &engine::addText(o, "Number", "", 44, {0, 2}, {112, 60});
  level.label->bold = true;
  level.label->outlineWidth = 2;
  engine::Image& lock = engine::addImage(o, "Lock", "icon_lock", {0, 0}, {64, 64});
  lock.raycastTarget = false;
  level.lockimage = &lock.gameObject();
  const char* names[] = {"Star1", "Star2", "Star3"};
  for (std::size_t i = 0; i < 3; ++i) {
    // The stars' centres lie at x -34, 0 and 34, and 64 below the button's own.
    engine::Image& star = engine::addImage(o, names[i], "star", {float(i) * 34 - 34, -64}, {36, 36});
    star.raycastTarget = false;
    star.gameObject().setActive(false);
    level.stars[i] = &star.gameObject();
  }
  // The captured Level sits on the button's own object, so the two go together.
  button.onClick.addListener([&level] { level.StartLevel(); });
  return level;
}
