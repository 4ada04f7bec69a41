#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Camera;
class GameObject;
class Image;
}  // namespace engine

// The look of the level's HUD and of the bars over the field: bold outlined labels, pictures
// that take no touches, and canvas points in world units.
namespace hudKit {

engine::Text& label(engine::GameObject& parent, const char* name, std::string text, int size, engine::Vec2 at,
                    engine::Vec2 box, engine::Color color = engine::Color::white(),
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
engine::Image& picture(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                       engine::Vec2 size);
// An opaque strip across the screen behind the HUD's rows, from canvas height `top` down to
// `bottom` (from the centre, y up), drawn first on its canvas: the field scrolled under the
// rows does not show through them, and the field keeps its goal below the strip.
void coverField(engine::GameObject& canvas, float top, float bottom);
// A canvas point (from the centre, y up) in world units.
engine::Vec2 worldAt(const engine::Camera& camera, engine::Vec2 canvas);

}  // namespace hudKit
