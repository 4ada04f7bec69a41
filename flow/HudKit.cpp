/*
 * Builds the shared pieces of the HUD and maps canvas points to the world. The label and picture
 * helpers add the HUD's fixed settings to what the UI factory makes. The field cover also leaves a
 * function in FieldHooks, through which the field can ask how much of it is hidden.
 */
#include "flow/HudKit.h"

#include <limits>

#include "engine/Camera.h"
#include "engine/LifeToken.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "field/FieldHooks.h"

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
  // Screen points count from the top left with y down, so canvas {150, 564} becomes screen {510,
  // 76}.
  return camera.screenToWorld({kCanvasHalf.x + canvas.x, kCanvasHalf.y - canvas.y});
}

void coverField(engine::GameObject& canvas, float top, float bottom) {
  constexpr engine::Color kCover = engine::Color::rgb8(22, 26, 72);  // the HUD panels' own colour
  // Top 640 and bottom 426 give a centre at 533 and a height of 214; the doubled width reaches
  // past both sides.
  engine::Image& cover =
      engine::addImage(canvas, "FieldCover", "", {0, (top + bottom) / 2}, {engine::Canvas::kReferenceSize.x * 2, top - bottom}, kCover);
  cover.raycastTarget = false;
  cover.transform().setSiblingIndex(0);
  // The camera may change with the window: the strip's edge is read where it is now.
  FieldHooks::of(canvas.engine()).visibleTop = [alive = engine::LifeToken::of(cover.gameObject()), &cover] {
    const bool shown = *alive && cover.gameObject().activeInHierarchy();
    return shown ? cover.rectTransform().worldCorners()[0].y : std::numeric_limits<float>::infinity();
  };
}

}  // namespace hudKit
