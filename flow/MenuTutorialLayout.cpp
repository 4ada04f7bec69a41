// The how-to-play popup of the first level ("Tutorial").
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "flow/SmallPopups.h"

// Title, tips and button label are created blank and handed to the Tutorial component; any text
// they show has to be set through those three pointers.
void buildMenuTutorial(PopupScene& s) {
  popupKit::Frame f = popupKit::popup(s.canvas, "Tutorial", popupKit::TutorialOrder, {600, 620});
  auto& tutorial = f.root->addComponent<Tutorial>();
  tutorial.labelTitle = f.title;
  const char* colours[] = {"ball_RED", "ball_RED", "ball_RED"};
  // Named Bubble1 to Bubble3 and placed at x -80, 0 and 80; being 84 wide, neighbours overlap by
  // 4.
  for (int i = 0; i < 3; ++i)
    engine::addImage(*f.panel, "Bubble" + std::to_string(i + 1), colours[i], {-80.f + i * 80.f, 150}, {84, 84})
        .raycastTarget = false;
  tutorial.labelTips = &popupKit::text(*f.panel, "Tips", "", 32, {0, -10}, {500, 180});
  Popup* handler = f.handler;
  engine::Button& play = popupKit::button(*f.panel, "Play", "button_green", {0, -200}, {320, 100}, "");
  tutorial.btnTips = &popupKit::labelOf(play);
  // PlayTutorial is called before CloseMenu, while the popup has not yet been told to close.
  play.onClick.addListener([handler] {
    handler->PlayTutorial();
    handler->CloseMenu();
  });
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &play;
  s.menus.MenuTutorial = f.root;
}
