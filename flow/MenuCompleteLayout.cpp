// The score popup ("MenuComplete"): stars and score of the level, then on to the next.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuComplete.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

void buildMenuComplete(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f =
      popupKit::popup(s.canvas, "MenuComplete", popupKit::LevelEnd, {620, 600}, popupFlow::uiText(e, 66));
  auto& complete = f.root->addComponent<MenuComplete>();
  // Links the handler to the component as its PopupContent, the interface whose
  // OnAnimationFinished starts the stars and the score.
  f.handler->parts.content = &complete;
  complete.stars = popupKit::starRow(*f.panel, {0, 130}, 120);
  complete.score = &popupKit::text(*f.panel, "score", "0", 64, {0, -30}, {400, 90}, popupKit::kInk);
  complete.score->bold = true;
  Popup* handler = f.handler;
  engine::Button& next = popupKit::button(*f.panel, "Next", "button_green", {0, -170}, {360, 104}, popupFlow::uiText(e, 49));
  next.onClick.addListener([handler] { handler->Next(); });
  // Next doubles as the close button, as no corner one is made here: the Back key clicks it when
  // this popup is topmost and closable, and so also runs the handler's Next.
  f.handler->parts.closeButton = &next;
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &next;
  s.menus.MenuComplete = f.root;
}
