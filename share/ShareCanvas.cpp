#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "share/ShareCanvasManager.h"
#include "share/ShareLayouts.h"

namespace {

constexpr int kIconOrder = 5;     // with the level's own bar, under the popups
constexpr int kShareOrder = 176;  // over the level and the work windows; under the shops and the tips

// The cross-promotion icon stands in the top bar's right column, under its buttons; invitations
// open from the bar's own share button.
void buildIcons(engine::Scene& scene, ShareCanvasManager& mgr) {
  engine::GameObject& canvas = engine::createCanvas(scene, "CanvasShare", kIconOrder);
  engine::GameObject& icons = engine::createUiObject(canvas, "Icons", {334, 14}, {52, 52});
  // The game scene's cross-promotion icon (1; any other number is the map's).
  engine::Button& more = engine::addButton(icons, "btnNeiDao", "icon_neidao", {0, 0}, {52, 52}, "", 20);
  more.onClick.addListener([&mgr] { mgr.ShowCrossPromotionWindow(1); });
}

}  // namespace

engine::GameObject& buildShareCanvas(engine::Scene& scene) {
  engine::Engine& e = scene.engine();
  registerShareTemplates(e);
  engine::GameObject& root = engine::createCanvas(scene, "CanvasShareWindows", kShareOrder);
  auto& mgr = root.addComponent<ShareCanvasManager>();
  engine::GameObject& windows = engine::createUiObject(root, "ShareWindows");
  windows.getComponent<engine::RectTransform>()->stretchToParent();
  auto& sorting = windows.addComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = kShareOrder;
  windows.setActive(false);
  mgr.windows = &windows;
  engine::addImage(windows, "Backdrop", "", {0, 0}, {720, 1280}, engine::Color::rgb8(8, 10, 30, 180));
  mgr.MainWindow = &buildShareMainWindow(windows, mgr);
  mgr.listWindow = &buildShareListWindow(windows, mgr);
  mgr.newsWindow = &buildShareNewsWindow(windows, mgr);
  mgr.crossPromotionWindow = &buildCrossPromotionWindow(windows, mgr);
  buildIcons(scene, mgr);
  return windows;
}
