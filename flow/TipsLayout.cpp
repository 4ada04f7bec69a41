// The floating tips ("commonTipsWindow") and one tip ("Prefabs/commonTips").
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "ui/TipsPanel.h"

namespace {

constexpr engine::Vec2 kTipSize{620, 84};

void registerTip(engine::Engine& e) {
  // The template belongs to the engine, not to one popup scene, so a second buildTips on the same
  // engine must not register it again.
  if (e.hasTemplate("Prefabs/commonTips")) return;
  e.registerTemplate("Prefabs/commonTips", [](engine::GameObject& root) {
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.sizeDelta = kTipSize;
    auto& box = root.addComponent<engine::Image>("panel_dark");
    box.type = engine::Image::Type::Sliced;
    box.raycastTarget = false;
    // The text box is 580 by 74 inside the 620 by 84 tip, which leaves 20 on the left and right
    // and 5 above and below.
    engine::Text& news = engine::addText(root, "lbNews", "", 30, {0, 0}, {kTipSize.x - 40, kTipSize.y - 10});
    news.outlineWidth = 2;
    root.addComponent<TipItem>().lbNews = &news;
  });
}

}  // namespace

void buildTips(PopupScene& s) {
  registerTip(s.engine());
  // Tips start a little below the middle and rise; they take no touches.
  engine::GameObject& window = engine::createUiObject(s.canvas, "commonTipsWindow", {0, -100}, kTipSize);
  auto& sorting = window.addComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = popupKit::Tips;
  auto& panel = window.addComponent<TipsPanel>();
  window.setActive(false);
  s.menus.TipsWindow = &window;
  // Points to a member of the TipsPanel component, so it is valid just as long as commonTipsWindow
  // lives.
  s.menus.tips = &panel.window;
}
