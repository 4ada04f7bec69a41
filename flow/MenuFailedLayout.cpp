// The final failure popup ("MenuFailed"): try the level again for a life.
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
#include "flow/SmallPopups.h"

void buildMenuFailed(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f = popupKit::popup(s.canvas, "MenuFailed", popupKit::LevelEnd, {600, 560}, popupFlow::uiText(e, 64));
  f.root->addComponent<MenuFailed>();
  // A copy of the pointer for the callbacks, as f itself ends with this function while the buttons
  // live on.
  Popup* handler = f.handler;
  popupKit::closeButton(f, [handler] { handler->CloseMenu(); });
  engine::addImage(*f.panel, "Heart", "heart", {0, 90}, {160, 160}).raycastTarget = false;
  engine::Button& retry = popupKit::button(*f.panel, "Play", "button_green", {0, -150}, {420, 104},
                                           popupFlow::uiText(e, 48), "heart");
  retry.onClick.addListener([handler] { handler->Play(); });
  // The popup frame has to come with a FocusGroup on its root, since the pointer is used here
  // without a null check.
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &retry;
  // The GameOver status shows the popup through this pointer and then spends one life, before
  // either button is pressed.
  s.menus.MenuFailed = f.root;
}
