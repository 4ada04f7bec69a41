// The cross-promotion panel: the game's large picture, its icon, name and description, the
// arrows, the dots and the download button.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/FocusGroup.h"
#include "share/CrossPromotionPanel.h"
#include "share/ShareCanvasManager.h"
#include "share/ShareLayouts.h"
#include "ui/WindowKit.h"

// Builds the window's objects and hands the ones that change to a CrossPromotionPanel through its
// parts. The name and description start blank and the pictures as placeholders, until the panel
// draws a game. The buttons do no work of their own: each calls one method of the component, which
// closes the window through mgr. The returned root carries the component.
engine::GameObject& buildCrossPromotionWindow(engine::GameObject& canvas, ShareCanvasManager& mgr) {
  windowkit::Window w = windowkit::window(canvas, "neiDaoWindow", {660, 980}, {0, -20}, "More games");
  engine::GameObject& panel = *w.panel;
  // Added before its parts exist, which its methods allow for by testing each pointer in parts
  // before use.
  auto& window = w.root->addComponent<CrossPromotionPanel>();
  CrossPromotionPanel::Parts& p = window.parts;
  p.mgr = &mgr;

  engine::Image& frame = engine::addImage(panel, "BigFrame", "panel_dark", {0, 180}, {560, 360});
  frame.type = engine::Image::Type::Sliced;
  frame.raycastTarget = false;
  // The picture is 20 smaller than the frame each way, which leaves a border of 10 on every side.
  p.bigIcon = &windowkit::picture(frame.gameObject(), "bigIcon", "net_placeholder", {0, 0}, {540, 340});
  p.miniIcon = &windowkit::picture(panel, "miniIcon", "net_placeholder", {-210, -70}, {120, 120});
  p.lbTitle = &windowkit::label(panel, "lbTitle", "", 34, {60, -40}, {380, 48}, windowkit::kInk, engine::TextAnchor::MiddleLeft);
  p.lbTitle->bold = true;
  p.lbDescribe = &windowkit::label(panel, "lbDescribe", "", 24, {60, -110}, {380, 80}, windowkit::kSoftInk,
                                engine::TextAnchor::UpperLeft);
  p.lbDescribe->wrap = true;

  engine::Button& left = windowkit::button(panel, "btnLeft", "button_blue", {-300, 180}, {64, 110}, "<", 40);
  // Each listener captures the component by reference, so the buttons must not outlive it.
  left.onClick.addListener([&window] { window.moveLeftItem(); });
  engine::Button& right = windowkit::button(panel, "btnRight", "button_blue", {300, 180}, {64, 110}, ">", 40);
  right.onClick.addListener([&window] { window.moveRightItem(); });
  p.chooseItemList = &engine::createUiObject(panel, "chooseItemList", {0, -200}, {560, 40});
  // Replaces the default of 40. The centres of thirteen dots span 12 * 44 = 528 and fit the 560 of
  // the row, while those of fourteen span 572.
  p.dotPitch = 44;

  engine::Button& download = windowkit::button(panel, "btnDownload", "button_green", {0, -290}, {400, 100}, "Download", 38);
  download.onClick.addListener([&window] { window.onDownload(); });
  engine::Button& close = windowkit::button(panel, "btnClose", "button_red", {0, -400}, {240, 84}, "Close", 32);
  close.onClick.addListener([&window] { window.Close(); });
  // The result is used unchecked, so windowkit::window must have put a FocusGroup on the root.
  w.root->getComponent<engine::FocusGroup>()->closeButton = &close;
  return *w.root;
}
