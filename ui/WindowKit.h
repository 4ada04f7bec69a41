#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Button;
class Image;
}  // namespace engine

// The pieces the work windows are laid out from, in the house style: cream panels with an
// orange rim, brown ink, glossy buttons with white outlined labels.
namespace windowkit {

constexpr engine::Color kInk = engine::Color::rgb8(110, 60, 30);
constexpr engine::Color kSoftInk = engine::Color::rgb8(150, 100, 60);
constexpr engine::Color kPoints = engine::Color::rgb8(230, 120, 20);

// A window: an inactive root covering the canvas, with a panel of `size` at `at` that takes
// the touches, a title, and the keys (Return presses its default button). Children go on the
// panel, whose centre is their origin.
struct Window {
  engine::GameObject* root = nullptr;
  engine::GameObject* panel = nullptr;
};
Window window(engine::GameObject& canvas, const std::string& name, engine::Vec2 size, engine::Vec2 at,
              const std::string& title);

engine::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vec2 at, engine::Vec2 box, engine::Color color = kInk,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A glossy button with an outlined label (and an icon at its left when given).
engine::Button& button(engine::GameObject& parent, const std::string& name, const std::string& picture,
                       engine::Vec2 at, engine::Vec2 size, const std::string& text, int fontSize = 30,
                       const std::string& icon = {});
// The small red dot on a button's upper right corner that says something is ready there.
engine::GameObject& redPoint(engine::GameObject& button, engine::Vec2 at);
// A picture that does not take touches.
engine::Image& picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 at, engine::Vec2 size);
// The level bar: its track and its gold fill (0..1).
engine::Image& levelBar(engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size);

}  // namespace windowkit
