// The red-packet window ("redPackCashWindow"): the queued packets, one at a time.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "flow/RedPackWindow.h"

// The window component sits on the popup's root and is handed to the handler as its content.
// Captions and the amount start empty here; the labels go into parts, so whatever fills them later
// needs no search by name.
void buildRedPackWindow(PopupScene& s) {
  popupKit::Frame f = popupKit::popup(s.canvas, "redPackCashWindow", popupKit::RedPackOrder, {600, 780});
  auto& window = f.root->addComponent<RedPackWindow>();
  RedPackWindow::Parts& p = window.parts;
  f.handler->parts.content = &window;
  p.texts.lbTitle = f.title;

  auto& glow = engine::addImage(*f.panel, "Glow", "glow", {0, 120}, {320, 320}, engine::Color::rgb8(255, 200, 90, 210));
  glow.raycastTarget = false;
  engine::addImage(*f.panel, "RedPack", "redpack_big", {0, 120}, {220, 280}).raycastTarget = false;
  p.lbDoubleCash = &popupKit::packetAmount(*f.panel, 54, {0, 80}, {300, 70});
  p.texts.lbTips = &popupKit::text(*f.panel, "lbTips", "", 28, {0, -60}, {520, 70});
  // The same object that carries the lbTips label, so hiding basicTips hides that text too.
  p.basicTips = &p.texts.lbTips->gameObject();

  engine::Button& collect =
      popupKit::button(*f.panel, "Collect", "button_orange", {0, -160}, {400, 108}, "", "icon_video", 38);
  p.texts.lbCollect = &popupKit::labelOf(collect);
  collect.onClick.addListener([&window] { window.doubleGetCash(); });
  p.HandTips = &popupKit::pointingHand(collect);
  p.texts.lbVideoTips = &popupKit::text(*f.panel, "lbVideoTips", "", 24, {0, -238}, {520, 36}, popupKit::kSoftInk);

  // Closing goes through baseGetCash, so the window can mark the packet as settled. The handler
  // also gets this button as its closeButton.
  engine::Button& close = popupKit::button(*f.panel, "btnClose", "button_grey", {0, -305}, {260, 68}, "", {}, 28);
  p.texts.lbClose = &popupKit::labelOf(close);
  close.onClick.addListener([&window] { window.baseGetCash(); });
  p.btnClose = &close.gameObject();
  f.handler->parts.closeButton = &close;
  // Collect, not close, is the default, so a default press takes the packet instead of giving it
  // up.
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &collect;
  s.menus.redPackCashWindow = f.root;
}
