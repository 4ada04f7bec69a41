#pragma once
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class Engine;
class GameObject;

// Whether a tap at the centre of a UI object reaches it: the object is active, has a
// rectangle, and the UI hit test at its centre finds the object itself or one of its children.
struct UiReach {
  enum class Result { Reached, Hidden, NoRectangle, Covered, NothingThere };
  Result result = Result::NothingThere;
  Vec2 point{};                     // the centre, in screen (reference canvas) pixels
  const GameObject* cover = nullptr;  // what the hit test found instead (Covered)
  bool reached() const { return result == Result::Reached; }
  // A short reason for a refusal, naming the covering object.
  std::string describe() const;
};

UiReach uiReach(Engine& engine, const GameObject& object);

// The object's rectangle on the screen (reference canvas pixels, origin top-left), when it
// has one: a UI element's rectangle, or a sprite's drawn bounds.
std::optional<Rect> screenRect(Engine& engine, const GameObject& object);

// The object's path from its scene root: "Canvas/TipsPanel/LevelCleared".
std::string scenePath(const GameObject& object);

}  // namespace engine
