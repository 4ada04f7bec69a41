// The gem shop ("MenuCurrencyShop"): four gem packs on show.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/HudReadout.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

// Builds the popup with the gem count at the top and the packs below it, each pack passing its own
// object to Popup::Buy.
void buildCurrencyShop(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f =
      popupKit::popup(s.canvas, "MenuCurrencyShop", popupKit::CurrencyShop, {600, 760}, popupFlow::uiText(e, 62));
  Popup* handler = f.handler;
  engine::Button& close = popupKit::closeButton(f, [handler] { handler->CloseMenu(); });

  auto& gem = engine::addImage(*f.panel, "GemIcon", "gem", {-50, 250}, {80, 80});
  gem.raycastTarget = false;
  engine::Text& gems = popupKit::text(*f.panel, "Gems", "", 48, {40, 250}, {160, 70});
  gems.bold = true;
  // The count starts empty and is left to this component, as no code here sets it.
  gems.gameObject().addComponent<HudReadout>();
  const char* amounts[] = {"50", "120", "300", "800"};
  // The packs stand at y 120, 5, -110 and -225. The step of 115 leaves 15 between buttons 100
  // high, so a fifth pack would need a taller panel.
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Pack" + std::to_string(i + 1);
    engine::Button& pack =
        popupKit::button(*f.panel, name, "button_blue", {0, 120.f - i * 115.f}, {420, 100}, amounts[i], "gem");
    // Captured by value as a pointer, so each listener keeps its own pack after the loop moves on.
    engine::GameObject* packObject = &pack.gameObject();
    pack.onClick.addListener([handler, packObject] { handler->Buy(*packObject); });
  }
  // Nothing here can be bought: the keys go to the close button first.
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &close;
  s.menus.MenuCurrencyShop = f.root;
}
