#include "flow/HudKit.h"

#include "engine/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace hudKit {

namespace {
constexpr engine::Vec2 kCanvasHalf{360, 640};
}

engine::Text& label(engine::GameObject& parent, const char* name, std::string text, int size, engine::Vec2 at,
                    engine::Vec2 box, engine::Color color, engine::TextAnchor align) {
  engine::Text& t = engine::addText(parent, name, std::move(text), size, at, box, color, align);
  t.bold = true;
  t.outlineWidth = 2;
  t.wrap = false;
  return t;
}

engine::Image& picture(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                       engine::Vec2 size) {
  engine::Image& i = engine::addImage(parent, name, sprite, at, size);
  i.raycastTarget = false;
  return i;
}

engine::Vec2 worldAt(const engine::Camera& camera, engine::Vec2 canvas) {
  return camera.screenToWorld({kCanvasHalf.x + canvas.x, kCanvasHalf.y - canvas.y});
}

}  // namespace hudKit
