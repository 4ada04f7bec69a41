// The pause button in the level's top corner.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/AnimationManager.h"
#include "flow/MenuManager.h"
#include "scenes/popups/PopupLayouts.h"

void buildPauseButton(PopupScene& s) {
  auto& face = engine::addImage(s.canvas, "PauseButton", "icon_pause", {300, 575}, {88, 88});
  auto& b = face.gameObject().addComponent<engine::Button>();
  b.targetGraphic = &face;
  MenuManager* menus = &s.menus;
  // The pause popup is looked up at each press, not when the button is built, so the two can be
  // built in either order. Without a popup or its handler, a press does nothing.
  b.onClick.addListener([menus] {
    if (menus->MenuPause)
      if (auto* handler = menus->MenuPause->getComponent<AnimationManager>()) {
        handler->PlaySoundButton();
        handler->Pause();
      }
  });
}
