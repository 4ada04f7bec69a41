// The pause popup ("MenuPause"): go on, try again for a life, the level list, and the settings.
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
#include "flow/SettingsPanel.h"
#include "flow/SmallPopups.h"

using engine::Vec2;

// Going on is the first button, so Return (and the autoplay) resumes the level. The settings sit
// open under the buttons; the gear in the corner folds them away and back.
void buildMenuPause(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f = popupKit::popup(s.canvas, "MenuPause", popupKit::PauseOrder, {600, 980}, popupFlow::uiText(e, 57));
  Popup* handler = f.handler;
  MenuManager* menus = &s.menus;
  f.root->addComponent<MenuPause>();
  popupKit::closeButton(f, [handler] { handler->CloseMenu(); });

  engine::Button& resume =
      popupKit::button(*f.panel, "Continue", "button_green", {0, 270}, {420, 100}, popupFlow::uiText(e, 24));
  resume.onClick.addListener([handler] { handler->CloseMenu(); });
  engine::Button& retry =
      popupKit::button(*f.panel, "Restart", "button_orange", {0, 150}, {420, 100}, popupFlow::uiText(e, 48), "heart");
  retry.onClick.addListener([handler] { handler->Play(); });
  engine::Button& levels =
      popupKit::button(*f.panel, "Levels", "button_blue", {0, 30}, {420, 100}, popupFlow::uiText(e, 59), "star");
  levels.onClick.addListener([handler, menus] {
    handler->PlaySoundButton();
    menus->ShowLevelList();
  });

  engine::GameObject* settings = &buildSettingsPanel(*f.panel, {0, -262});
  auto& gear = engine::addImage(*f.panel, "SettingsButton", "icon_settings", {-f.size.x / 2 + 28, f.size.y / 2 + 10}, {84, 84});
  auto& toggle = gear.gameObject().addComponent<engine::Button>();
  toggle.targetGraphic = &gear;
  toggle.onClick.addListener([handler, settings] { handler->ShowSettings(*settings); });
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &resume;
  s.menus.MenuPause = f.root;
}
