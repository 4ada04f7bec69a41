// The life shop ("MenuLifeShop"): a full refill for gems, or one life for a video.
#include "bridge/LifeVideoButton.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "flow/HudReadout.h"
#include "flow/LifeRefillCountdown.h"
#include "flow/MenuManager.h"
#include "flow/PlayerProgress.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

namespace {

// Opened over other popups (the pause menu, the level list, a level's menu), the life shop's
// backdrop hides them, so that their ribbons do not show through one over another.
class LifeShopBackdrop : public engine::Component {
 public:
  engine::Image* shade = nullptr;
  MenuManager* menus = nullptr;
  engine::Color alone;

  void onEnable() override {
    // The builder sets both pointers after adding the component, so an enable before that changes
    // nothing.
    if (!shade || !menus) return;
    bool over = false;
    // The shop is itself among the open popups while it is active, so it is left out of the test.
    for (const engine::GameObject* popup : menus->openPopups()) over = over || popup != &gameObject();
    // Chosen anew at each enable, so the shop gets its own colour back when it next opens alone.
    shade->color = over ? kOverPopups : alone;
  }

 private:
  static constexpr engine::Color kOverPopups = engine::Color::rgb8(8, 10, 30, 242);
};

}  // namespace

// Wires the buttons through the handler, the menus and the engine instead of through s, so that
// the callbacks do not depend on the build's argument later.
void buildLifeShop(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f = popupKit::popup(s.canvas, "MenuLifeShop", popupKit::LifeShop, {600, 640}, popupFlow::uiText(e, 60));
  Popup* handler = f.handler;
  MenuManager* menus = &s.menus;
  popupKit::closeButton(f, [handler] { handler->CloseMenu(); });

  auto& heart = engine::addImage(*f.panel, "Heart", "heart", {0, 145}, {170, 170});
  heart.raycastTarget = false;
  engine::Text& lives = popupKit::text(heart.gameObject(), "Lifes", "", 64, {0, -4}, {150, 90}, engine::Color::white());
  lives.outlineWidth = 3;
  lives.outlineColor = engine::Color::rgb8(150, 20, 40, 230);
  lives.bold = true;
  lives.gameObject().addComponent<HudReadout>();
  popupKit::text(*f.panel, "LifeCounter", "", 30, {0, 35}, {500, 44}, popupKit::kSoftInk)
      .gameObject()
      .addComponent<LifeRefillCountdown>();

  engine::Button& refill =
      popupKit::button(*f.panel, "BuyLife", "button_green", {0, -75}, {420, 104}, popupFlow::uiText(e, 61), "gem");
  engine::Text& price = popupKit::text(refill.gameObject(), "PriceRefill", "", 34, {150, 5}, {90, 60}, engine::Color::white());
  price.outlineWidth = 2;
  price.gameObject().addComponent<HudReadout>();
  // Moves the label left to leave room for the price, which is centred 150 to the right and 90
  // wide: it spans 105 to 195 of the button's half width of 210.
  popupKit::labelOf(refill).rectTransform().setAnchoredPosition({-10, 5});
  f.handler->parts.PriceRefill = &price;
  refill.onClick.addListener([handler] { handler->BuyLife(); });

  engine::Button& video =
      popupKit::button(*f.panel, "VideoLife", "button_orange", {0, -200}, {420, 104}, popupFlow::uiText(e, 67), "icon_video");
  auto& reward = video.gameObject().addComponent<LifeVideoButton>();
  // ShowPurchased opens the same popup whatever boost it is given, so the type passed here does
  // not change what is seen.
  reward.ShowPurchased = [menus] { menus->ShowPurchased(BoostType::ExtraSwitchBallsBoost); };
  reward.AddLife = [&e](int n) { PlayerProgress::of(e).AddLife(n); };
  video.onClick.addListener([&reward] { reward.addLift(); });
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &refill;
  auto& backdrop = f.root->addComponent<LifeShopBackdrop>();
  backdrop.shade = f.root->getComponent<engine::Image>();
  backdrop.menus = menus;
  // Read here, before an enable with both pointers set can recolour the shade; taken later, it
  // could hold the darker colour instead.
  if (backdrop.shade) backdrop.alone = backdrop.shade->color;
  // ShowLifeShop and openPopups reach the shop through this pointer, and both pass over it while
  // it is null.
  s.menus.MenuLifeShop = f.root;
}
