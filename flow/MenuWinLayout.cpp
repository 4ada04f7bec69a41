// The win popup ("MenuWin"), whose content is the level-end red packet.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/GameWinWindow.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

// Lays out the popup and hands its labels, stars and buttons to GameWinWindow. Most texts are
// created empty, since the window's parts are what carry them later.
void buildMenuWin(PopupScene& s) {
  popupKit::Frame f = popupKit::popup(s.canvas, "MenuWin", popupKit::LevelEnd, {640, 860});
  auto& packet = f.root->addComponent<GameWinWindow>();
  GameWinWindow::Parts& p = packet.parts;
  f.handler->parts.content = &packet;
  p.texts.lbTitle = f.title;
  p.stars = popupKit::starRow(*f.panel, {0, 270}, 110);

  // Glow, packet and amount are added back to front, so the amount is drawn over the packet.
  auto& glow = engine::addImage(*f.panel, "Glow", "glow", {0, 95}, {300, 300}, engine::Color::rgb8(255, 220, 120, 200));
  glow.raycastTarget = false;
  engine::addImage(*f.panel, "RedPack", "redpack_open", {0, 95}, {150, 195}).raycastTarget = false;
  p.lbDoubleCash = &popupKit::packetAmount(*f.panel, 56, {0, 55}, {300, 70});
  p.texts.lbTips = &popupKit::text(*f.panel, "lbTips", "", 28, {0, -50}, {560, 76});
  p.lbCash = &popupKit::text(*f.panel, "lbCash", "", 26, {0, -112}, {560, 40}, popupKit::kSoftInk);

  engine::Button& collect =
      popupKit::button(*f.panel, "Collect", "button_orange", {0, -205}, {400, 108}, "", "icon_video", 38);
  p.texts.lbCollect = &popupKit::labelOf(collect);
  // The captured reference is to the component on the popup's root, not to a local, so it stays
  // valid after this function returns.
  collect.onClick.addListener([&packet] { packet.doubleGetCash(); });
  p.texts.lbVideoTips = &popupKit::text(*f.panel, "lbVideoTips", "", 24, {0, -282}, {560, 36}, popupKit::kSoftInk);

  engine::Button& close = popupKit::button(*f.panel, "btnClose", "button_grey", {0, -352}, {260, 72}, "", {}, 28);
  p.texts.lbClose = &popupKit::labelOf(close);
  // Not a plain close: leaving this way runs baseGetCash, where the other popups call CloseMenu.
  close.onClick.addListener([&packet] { packet.baseGetCash(); });
  p.btnClose = &close.gameObject();
  // As the handler's close button it also leads to baseGetCash, so closing through it does not
  // pass the packet by.
  f.handler->parts.closeButton = &close;
  // Return goes to doubleGetCash, not to the grey button.
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &collect;
  s.menus.MenuWin = f.root;
}
