// The rate-us window ("rateUsWindow"): five stars to choose from and the button that rates.
#include "core/FeatureWindowOpener.h"
#include "core/FeatureWindows.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "flow/RateUsWindow.h"

using engine::Vec2;

namespace {

// It opens when a cash window has just closed.
constexpr int kOrder = popupKit::CashOrder + 5;
constexpr float kStar = 96;

}  // namespace

void buildRateUs(PopupScene& s) {
  popupKit::Frame f = popupKit::popup(s.canvas, "rateUsWindow", kOrder, {620, 520}, "Rate us");
  auto& window = f.root->addComponent<RateUsWindow>();
  // The listeners keep this plain pointer. The window component sits on the root above their
  // buttons, so it lives as long as they do.
  RateUsWindow* w = &window;
  popupKit::closeButton(f, [w] { w->CloseWindow(); });

  popupKit::text(*f.panel, "lbTips", "Enjoying the game? Tell us!", 34, {0, 120}, {540, 60});
  for (std::size_t i = 0; i < window.StarList.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    // Index 2 is the middle star, at x 0. With a step of 106 the centres run from -212 to 212, and
    // the row is 520 wide in the 620 panel.
    const Vec2 at{(static_cast<float>(i) - 2) * (kStar + 10), 10};
    engine::Image& slot = engine::addImage(*f.panel, "Star" + std::to_string(n), "star_empty", at, {kStar, kStar});
    // The button is on the empty slot, which stays visible, and the filled star over it takes no
    // touches, so a star can be picked whether it is lit or not.
    auto& pick = slot.gameObject().addComponent<engine::Button>();
    pick.targetGraphic = &slot;
    pick.onClick.addListener([w, n] { w->InputStar(n); });
    engine::Image& star = engine::addImage(slot.gameObject(), "On", "star", {0, 0}, {kStar, kStar});
    star.raycastTarget = false;
    window.StarList[i] = &star.gameObject();
  }
  engine::Button& rate = popupKit::button(*f.panel, "btnRate", "button_green", {0, -150}, {360, 100}, "Rate");
  rate.onClick.addListener([w] { w->gotoRate(); });
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &rate;

  s.menus.RateUsWindow = f.root;
  s.canvas.addComponent<FeatureWindowOpener>(&FeatureWindows::rateUs, *f.root);
  // This comes last because showing the window runs onEnable, which lights the marks stored in
  // StarList above.
  if (RatePrompt::of(s.engine()).due) f.root->setActive(true);
}
