// The newcomer packet ("newPlayer_RedPackWindow"): the gift that opens a new player's first start.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/NewcomerPacketWindow.h"
#include "flow/Popup.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

namespace {
// Over the first level's tip banner and how-to-play popup, under the cash window it opens.
constexpr int kNewcomerOrder = popupKit::CashOrder - 5;
}  // namespace

void buildNewcomerPacket(PopupScene& s) {
  popupKit::Frame f = popupKit::popup(s.canvas, "newPlayer_RedPackWindow", kNewcomerOrder, {600, 740});
  auto& window = f.root->addComponent<NewcomerPacketWindow>();
  NewcomerPacketWindow::Parts& p = window.parts;
  f.handler->parts.content = &window;
  p.texts.lbTitle = f.title;

  engine::addImage(*f.panel, "RedPack", "redpack_newcomer", {0, 130}, {320, 340}).raycastTarget = false;
  engine::addImage(*f.panel, "New", "tag_new", {150, 230}, {120, 54}).raycastTarget = false;
  p.lbDoubleCash = &popupKit::packetAmount(*f.panel, 64, {0, 76}, {220, 80});
  // The usual packet's amount, struck through beside what this one pays.
  p.lbCash = &popupKit::text(*f.panel, "lbCash", "", 30, {0, 18}, {120, 40}, engine::Color::rgb8(255, 220, 200));
  engine::addImage(p.lbCash->gameObject(), "Strike", "", {0, 0}, {64, 4}, engine::Color::rgb8(255, 220, 200))
      .raycastTarget = false;
  p.texts.lbTips = &popupKit::text(*f.panel, "lbTips", "", 30, {0, -90}, {520, 70});

  // No video: the button pays at once.
  engine::Button& collect =
      popupKit::button(*f.panel, "Collect", "button_green", {0, -210}, {400, 108}, "", "cash", 40);
  p.texts.lbCollect = &popupKit::labelOf(collect);
  collect.onClick.addListener([&window] { window.doubleGetCash(); });
  p.HandTips = &popupKit::pointingHand(collect);

  Popup* handler = f.handler;
  engine::Button& close = popupKit::closeButton(f, [handler] { handler->CloseMenu(); });
  p.btnClose = &close.gameObject();
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &collect;
  s.menus.NewcomerPacketWindow = f.root;
}
