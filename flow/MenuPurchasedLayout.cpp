// The purchase confirmation ("MenuPurchased").
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

// A fixed popup without a content component: title and button text are set once, here, and do not
// change between openings.
void buildMenuPurchased(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f =
      popupKit::popup(s.canvas, "MenuPurchased", popupKit::Purchased, {560, 480}, popupFlow::uiText(e, 63));
  Popup* handler = f.handler;
  // Added back to front: the 240-wide glow first, then the 140-wide heart over its middle.
  auto& glow = engine::addImage(*f.panel, "Glow", "glow", {0, 50}, {240, 240}, engine::Color::rgb8(255, 220, 120, 200));
  glow.raycastTarget = false;
  engine::addImage(*f.panel, "Heart", "heart", {0, 50}, {140, 140}).raycastTarget = false;
  engine::Button& ok = popupKit::button(*f.panel, "OK", "button_green", {0, -140}, {280, 96}, popupFlow::uiText(e, 46));
  ok.onClick.addListener([handler] { handler->CloseMenu(); });
  // There is no corner button, so OK doubles as the handler's close button and as the default one.
  f.handler->parts.closeButton = &ok;
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &ok;
  s.menus.MenuPurchased = f.root;
}
