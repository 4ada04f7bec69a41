/*
 * Builds the mini wallet on the popup canvas and hands its labels, tier box and bar to a
 * MiniWalletWindow component, which fills them. The texts start empty because the component writes
 * them when it is enabled. The finished window is then made known to the menus and to
 * FeatureWindows.
 */
#include "wallet/MiniWalletLayout.h"

#include "core/FeatureWindowOpener.h"
#include "core/FeatureWindows.h"
#include "daily/DailyLayouts.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "wallet/MiniWalletWindow.h"

namespace {
// Among the bar's feature windows; the full wallet it opens draws over it.
constexpr int kOrder = dailyui::kOrder + 1;
}  // namespace

void buildMiniWallet(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f = popupKit::popup(s.canvas, "miniWalletWindow", kOrder, {520, 540}, popupFlow::uiText(e, 22));
  auto& window = f.root->addComponent<MiniWalletWindow>();
  // The button callbacks run long after this function has returned, so they hold the component by
  // a copied pointer.
  MiniWalletWindow* w = &window;
  MiniWalletWindow::Parts& p = window.parts;
  popupKit::closeButton(f, [w] { w->CloseWindow(); });

  engine::addImage(*f.panel, "CashIcon", "cash", {-150, 140}, {120, 72}).raycastTarget = false;
  p.lbCash = &popupKit::text(*f.panel, "lbCash", "", 60, {50, 140}, {300, 80}, popupKit::kGold);
  p.lbCash->bold = true;
  p.lbCash->outlineWidth = 3;
  p.lbCash->outlineColor = engine::Color::rgb8(120, 60, 10, 230);

  // Tier line, bar and progress share this parent, so refresh can hide all three at once when
  // there is no next cash-out.
  engine::GameObject& tier = engine::createUiObject(*f.panel, "tierBox", {0, 0}, {480, 200});
  p.tierBox = &tier;
  p.lbTier = &popupKit::text(tier, "lbTier", "", 30, {0, 40}, {460, 44});
  p.barTier = &dailyui::bar(tier, "barTier", {0, -10}, {420, 34});
  p.lbProgress = &popupKit::text(tier, "lbProgress", "", 26, {0, -56}, {460, 40}, popupKit::kSoftInk);

  engine::Button& open =
      popupKit::button(*f.panel, "btnWallet", "button_green", {0, -170}, {340, 100}, "", "icon_wallet", 34);
  // The label is kept because its wording changes once a tier is ready.
  p.lbWallet = &popupKit::labelOf(open);
  open.onClick.addListener([w] { w->gotoWallet(); });
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &open;

  s.menus.MiniWalletWindow = f.root;
  s.canvas.addComponent<FeatureWindowOpener>(&FeatureWindows::miniWallet, *f.root);
}
