/*
 * Builds the work screens into a level scene: one canvas low in the order for the wallet button,
 * and one high above the level for the windows. The manager is added first because every window
 * builder takes it, and its window pointers are filled in as the builders return. The canvas root
 * stays active so the manager keeps running, while the "WorkWindows" object under it starts
 * inactive and is switched by the manager.
 */
#include "work/WorkCanvas.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/ScreenHooks.h"
#include "ui/WindowKit.h"
#include "work/WalletButton.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkLayouts.h"

namespace {

constexpr int kButtonOrder = 5;  // with the level's own bar, under the popups
constexpr int kWorkOrder = 175;  // over the level, its banners and the level list; under the shops and the tips

void buildWalletButton(engine::Scene& scene, WorkCanvasManager& mgr) {
  engine::GameObject& canvas = engine::createCanvas(scene, "CanvasSceneWorking", kButtonOrder);
  // Under the level's top bar at the right, above the field's first row.
  engine::Button& b = windowkit::button(canvas, "btSceneWorking", "button_green", {248, 455}, {210, 52}, "", 22, "icon_wallet");
  auto& wallet = b.gameObject().addComponent<WalletButton>();
  wallet.parts.mgr = &mgr;
  wallet.parts.label = &windowkit::label(b.gameObject(), "Text", "", 22, {20, 3}, {160, 46}, engine::Color::white());
  wallet.parts.label->outlineWidth = 2;
  // The listener holds a reference to the component, which sits on the button's own object.
  b.onClick.addListener([&wallet] { wallet.onClick(); });
}

}  // namespace

engine::GameObject& buildWorkCanvas(engine::Scene& scene) {
  engine::Engine& e = scene.engine();
  registerWorkRowTemplates(e);

  engine::GameObject& root = engine::createCanvas(scene, "CanvasWorking", kWorkOrder);
  auto& mgr = root.addComponent<WorkCanvasManager>();
  engine::GameObject& canvas = engine::createUiObject(root, "WorkWindows");
  canvas.getComponent<engine::RectTransform>()->stretchToParent();
  auto& sorting = canvas.addComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = kWorkOrder;
  // Switched off before the windows are built; from then on WorkCanvasManager::refreshWindows
  // decides when it is active.
  canvas.setActive(false);
  mgr.windows = &canvas;
  // Created before the windows, so it lies behind them.
  engine::addImage(canvas, "Backdrop", "", {0, 0}, {720, 1280}, engine::Color::rgb8(8, 10, 30, 180));
  // Creation order is drawing order here: the lists come over the main window, the level-up window
  // over everything. WorkAutoplay::shownWindow relies on the same order.
  mgr.MainWindow = &buildWorkMainWindow(canvas, mgr);
  mgr.WorkingWindow = &buildWorkJobsWindow(canvas, mgr);
  mgr.missionWindow = &buildWorkTasksWindow(canvas, mgr);
  mgr.getMoneyWindow = &buildWorkCollectWindow(canvas, mgr);
  mgr.levelUPAni = &buildWorkLevelUpAnimation(canvas, mgr);
  mgr.levelUPWindow = &buildWorkLevelUpWindow(canvas, mgr);
  buildWalletButton(scene, mgr);
  return canvas;
}
