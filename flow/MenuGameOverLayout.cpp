// The game-over popup ("MenuGameOver"): both of its buttons start the level scene afresh.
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

void buildMenuGameOver(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f =
      popupKit::popup(s.canvas, "MenuGameOver", popupKit::GameOverOrder, {600, 520}, popupFlow::uiText(e, 65));
  Popup* handler = f.handler;
  // The two buttons take different ways through the handler: the corner one calls CloseMenu, the
  // green one Play.
  popupKit::closeButton(f, [handler] { handler->CloseMenu(); });
  engine::addImage(*f.panel, "Broken", "ball_breakable", {0, 80}, {150, 150}).raycastTarget = false;
  engine::Button& ok = popupKit::button(*f.panel, "Play", "button_green", {0, -140}, {300, 100}, popupFlow::uiText(e, 46));
  ok.onClick.addListener([handler] { handler->Play(); });
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &ok;
  // While the popup is open, openPopups finds it through this pointer, which keeps the Back key
  // from pausing the level beneath. The GameOver status does not open this popup: it shows
  // MenuFailed.
  s.menus.MenuGameOver = f.root;
}
