// The pre-level popup ("MenuPlay"): the chosen level with its stars and cub target; play it
// for a life, or go back to the level list.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/HudReadout.h"
#include "flow/MenuManager.h"
#include "flow/MenuPlay.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

// Builds the popup once and leaves its changing texts to MenuPlay, which rewrites them on every
// opening; that is why no title is passed to the frame here.
void buildMenuPlay(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f = popupKit::popup(s.canvas, "MenuPlay", popupKit::PreLevel, {600, 620});
  auto& menu = f.root->addComponent<MenuPlay>();
  // MenuPlay lights the stars only in OnAnimationFinished, so the handler needs this link to its
  // content.
  f.handler->parts.content = &menu;
  menu.parts.title = f.title;
  menu.parts.stars = popupKit::starRow(*f.panel, {0, 150}, 120);
  Popup* handler = f.handler;
  MenuManager* menus = &s.menus;
  // The click handlers copy the plain pointers: the frame is a local and is gone by the time a
  // button is tapped.
  popupKit::closeButton(f, [handler] { handler->CloseMenu(); });

  auto& cub = engine::addImage(*f.panel, "TargetIcon", "ball_cub", {-60, -50}, {72, 72});
  cub.raycastTarget = false;
  menu.parts.targetIcon = &cub.gameObject();
  // Starts empty; MenuPlay shows the icon beside it only while this label has text.
  menu.parts.label = &popupKit::text(*f.panel, "label", "", 40, {50, -50}, {200, 64});
  menu.parts.label->bold = true;

  auto& heart = engine::addImage(*f.panel, "Heart", "heart", {-40, 25}, {56, 56});
  heart.raycastTarget = false;
  engine::Text& lives = popupKit::text(*f.panel, "Lifes", "", 40, {30, 25}, {120, 56});
  lives.bold = true;
  lives.gameObject().addComponent<HudReadout>();

  engine::Button& play =
      popupKit::button(*f.panel, "Play", "button_green", {0, -145}, {360, 104}, popupFlow::uiText(e, 58), {}, 40);
  play.onClick.addListener([handler] { handler->Play(); });
  engine::Button& levels =
      popupKit::button(*f.panel, "Levels", "button_blue", {0, -252}, {300, 80}, popupFlow::uiText(e, 59), {}, 30);
  // Unlike the pause popup's level button, this one closes its own popup before it asks for the
  // level list.
  levels.onClick.addListener([handler, menus] {
    handler->CloseMenu();
    menus->ShowLevelList();
  });
  // Return and the autoplay therefore start the level.
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &play;
  s.menus.MenuPlay = f.root;
}
