// The loading overlay: "CanvasLoading", whose first child covers the screen while the next
// level scene is made.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

namespace {

constexpr int kOverAll = 1000;

}  // namespace

void buildLoading(PopupScene& s) {
  engine::GameObject& canvas = engine::createCanvas(s.canvas.scene(), "CanvasLoading", kOverAll);
  auto& cover = engine::addImage(canvas, "Loading", "background", {0, 0}, {720, 1280});
  engine::Text& label =
      popupKit::text(cover.gameObject(), "Text", popupFlow::uiText(s.engine(), 68), 44, {0, -380}, {600, 70},
                     engine::Color::white());
  label.outlineWidth = 2;
  // The game's name, as on the first loading screen.
  engine::Text& name = popupKit::text(cover.gameObject(), "Title", "Pellaro", 120, {0, 120}, {680, 160}, popupKit::kGold);
  name.bold = true;
  name.outlineWidth = 6;
  name.outlineColor = engine::Color::rgb8(120, 40, 20);
  engine::addImage(cover.gameObject(), "Cub", "cub", {0, 280}, {110, 110}).raycastTarget = false;
  cover.gameObject().setActive(false);
  s.menus.Loading = &canvas.transform().children().front()->gameObject();
}
