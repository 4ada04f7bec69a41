/*
 * Builds the wallet's canvas, its backdrop and its windows, with one cash-out window chosen by the
 * settings. The WalletWindows component sits on the root and is handed a pointer to each window as
 * it is built; the builders also receive that component, so it has to exist before them.
 */
#include "wallet/WalletCanvas.h"

#include "core/GameSettings.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "wallet/WalletLayouts.h"
#include "wallet/WalletWindows.h"

namespace {
constexpr int kWalletOrder = 178;  // over the work windows, under the pre-level popup, the shops and the tips
}

void buildWalletCanvas(engine::Scene& scene) {
  engine::Engine& e = scene.engine();
  registerWalletRowTemplate(e);
  engine::GameObject& root = engine::createCanvas(scene, "CanvasWallet", kWalletOrder);
  engine::GameObject& canvas = engine::createUiObject(root, "WalletWindows");
  canvas.getComponent<engine::RectTransform>()->stretchToParent();
  auto& sorting = canvas.addComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = kWalletOrder;
  // Only this container is switched off, not the root that carries WalletWindows. It is done
  // before the windows are built, so none of them is active in the hierarchy while its parts are
  // still being put together.
  canvas.setActive(false);
  engine::addImage(canvas, "Backdrop", "", {0, 0}, {720, 1280}, engine::Color::rgb8(8, 10, 30, 180));

  // Added before its windows exist: its awake runs once they are all handed over (below).
  auto& windows = root.addComponent<WalletWindows>();
  windows.windows = &canvas;
  const std::string& variant = GameSettings::of(e).walletVariant;
  if (variant == "WalletWindowMenu")
    windows.wallet = &buildWalletWindowMenu(canvas, windows);
  else if (variant == "WalletWindow_ie")
    windows.wallet = &buildWalletWindowIe(canvas, windows);
  else
    windows.wallet = &buildWalletWindowMenu2(canvas, windows);
  windows.history = &buildWalletHistoryWindow(canvas, windows);
  windows.explain = &buildWalletExplainWindow(canvas, windows);
  windows.videoTips = &buildWalletVideoTipsWindow(canvas, windows);
  windows.login = &buildWalletLoginWindow(canvas, windows);
}
