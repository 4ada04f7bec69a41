#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "scenes/social/SocialLayouts.h"
#include "scenes/work/WorkLayoutKit.h"
#include "social/screens/CanvasShareMgr.h"

namespace {

constexpr int kIconOrder = 5;     // with the level's own bar, under the popups
constexpr int kShareOrder = 176;  // over the level and the work windows; under the shops and the tips

// Round icons at the left edge above the lamps, beside the launcher and below the field.
void buildIcons(engine::Scene& scene, CanvasShareMgr& mgr) {
  engine::GameObject& canvas = engine::createCanvas(scene, "CanvasShare", kIconOrder);
  engine::GameObject& icons = engine::createUiObject(canvas, "Icons", {-300, -390}, {96, 240});
  engine::Button& share = engine::addButton(icons, "btnShare", "icon_share", {0, 60}, {84, 84}, "", 20);
  workui::label(share.gameObject(), "Text", "Invite", 20, {0, -52}, {110, 26}, engine::Color::white()).outlineWidth = 2;
  share.onClick.addListener([&mgr] { mgr.ShowMainWindow(); });
  // The game scene's cross-promotion icon (1; any other number is the map's).
  engine::Button& more = engine::addButton(icons, "btnNeiDao", "icon_neidao", {0, -60}, {84, 84}, "", 20);
  workui::label(more.gameObject(), "Text", "Games", 20, {0, -52}, {110, 26}, engine::Color::white()).outlineWidth = 2;
  more.onClick.addListener([&mgr] { mgr.ShowNeiDaoWindow(1); });
}

}  // namespace

void buildSocialCanvas(engine::Scene& scene, MenuManager* menus) {
  engine::Engine& e = scene.engine();
  registerShareTemplates(e);
  engine::GameObject& root = engine::createCanvas(scene, "CanvasShareWindows", kShareOrder);
  auto& mgr = root.addComponent<CanvasShareMgr>();
  engine::GameObject& windows = engine::createUiObject(root, "ShareWindows");
  windows.getComponent<engine::RectTransform>()->stretchToParent();
  auto& sorting = windows.addComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = kShareOrder;
  windows.setActive(false);
  mgr.windows = &windows;
  if (menus) menus->CanvasShareMgr = &windows;
  engine::addImage(windows, "Backdrop", "", {0, 0}, {720, 1280}, engine::Color::rgb8(8, 10, 30, 180));
  mgr.MainWindow = &buildShareMainWindow(windows, mgr);
  mgr.listWindow = &buildShareListWindow(windows, mgr);
  mgr.newsWindow = &buildShareNewsWindow(windows, mgr);
  mgr.neiDaoWindow = &buildNeiDaoWindow(windows, mgr);
  buildIcons(scene, mgr);
}
