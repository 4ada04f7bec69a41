#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class Scene;
class GameObject;
class Image;
class Button;
class Toggle;
class InputField;

// Shorthands for scene builders. Positions are anchored positions in canvas pixels (from the
// parent's centre unless anchors are changed afterwards); sizes are canvas pixels.
GameObject& createCanvas(Scene& scene, std::string name, int sortingOrder = 0);
GameObject& createUiObject(GameObject& parent, std::string name, Vec2 position = {}, Vec2 size = {100, 100});
Image& addImage(GameObject& parent, std::string name, std::string picture, Vec2 position, Vec2 size,
                Color color = Color::white());
Text& addText(GameObject& parent, std::string name, std::string text, int fontSize, Vec2 position, Vec2 size,
              Color color = Color::white(), TextAnchor alignment = TextAnchor::MiddleCenter);
// A picture with a centred label child named "Text".
Button& addButton(GameObject& parent, std::string name, std::string picture, Vec2 position, Vec2 size,
                  std::string label = {}, int fontSize = 32);
// A box picture with a check-mark child named "Checkmark".
Toggle& addToggle(GameObject& parent, std::string name, std::string boxPicture, std::string checkPicture,
                  Vec2 position, Vec2 size, bool on = true);
// A field picture with children "Text" and "Placeholder".
InputField& addInputField(GameObject& parent, std::string name, std::string picture, Vec2 position, Vec2 size,
                          std::string placeholder, int fontSize = 28);

}  // namespace engine
