/*
 * Builds the shared pieces that popup layouts are put together from. popup() creates the root,
 * backdrop, panel and ribbon and returns them in a Frame; closeButton() works on that Frame, while
 * the other builders hang their objects on whatever parent they are given. Positions count from
 * the parent's centre. Label and title texts go through Texts::inLanguage on the way, so callers
 * pass them untranslated.
 */
#include "flow/PopupKit.h"

#include "core/Texts.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "flow/Popup.h"

using engine::Vec2;

namespace popupKit {

namespace {

// Alpha 170 of 255 is about two thirds opaque, so the scene still shows through, dimmed.
constexpr engine::Color kShade = engine::Color::rgb8(8, 10, 30, 170);
constexpr float kRibbonHeight = 104;

}  // namespace

Frame popup(engine::GameObject& canvas, std::string name, int order, Vec2 size, std::string title) {
  Frame f;
  f.size = size;
  engine::GameObject& root = engine::createUiObject(canvas, std::move(name), {0, 0}, engine::Canvas::kReferenceSize);
  // The popup gets a canvas of its own so that `order`, and not its place among its siblings,
  // decides what it draws over.
  auto& sorting = root.addComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = order;
  root.getComponent<engine::RectTransform>()->stretchToParent();
  // The backdrop takes the touches meant for what lies under the popup.
  auto& shade = root.addComponent<engine::Image>();
  shade.color = kShade;
  root.addComponent<engine::FocusGroup>().ringPicture = "focus_ring";
  f.handler = &root.addComponent<Popup>();
  f.root = &root;

  auto& panel = engine::addImage(root, "Panel", "panel", {0, 0}, size);
  panel.type = engine::Image::Type::Sliced;
  f.panel = &panel.gameObject();
  f.handler->parts.panel = &panel.transform();

  // The ribbon's centre lies 6 below the panel's top edge, so of its 104 height 46 stand above the
  // edge. It is 60 wider than the panel up to a limit of 660: a 560 panel gets 620, a 620 panel
  // gets 660.
  auto& ribbon = engine::addImage(panel.gameObject(), "Ribbon", "ribbon", {0, size.y / 2 - 6},
                                  {std::min(size.x + 60, 660.f), kRibbonHeight});
  ribbon.type = engine::Image::Type::Sliced;
  ribbon.raycastTarget = false;
  f.title = &engine::addText(ribbon.gameObject(), "Title", Texts::of(canvas.engine()).inLanguage(title), 44, {0, 8}, {size.x - 80, 70});
  f.title->outlineWidth = 3;
  f.title->outlineColor = engine::Color::rgb8(120, 20, 20, 220);
  f.title->wrap = false;
  f.title->bold = true;
  root.setActive(false);
  return f;
}

// Needs a Frame filled by popup(), since panel and handler are used unchecked. The button is also
// registered with the handler; a second call on the same frame would replace the first one there.
engine::Button& closeButton(Frame& frame, std::function<void()> onClick) {
  auto& img = engine::addImage(*frame.panel, "Close", "icon_close", {frame.size.x / 2 - 28, frame.size.y / 2 + 10}, {84, 84});
  auto& b = img.gameObject().addComponent<engine::Button>();
  b.targetGraphic = &img;
  b.onClick.addListener(std::move(onClick));
  frame.handler->parts.closeButton = &b;
  return b;
}

engine::Button& button(engine::GameObject& parent, std::string name, std::string picture, Vec2 at, Vec2 size,
                       std::string label, std::string icon, int fontSize) {
  // The label is not passed here but added below, where its place and width can make room for the
  // icon.
  engine::Button& b = engine::addButton(parent, std::move(name), std::move(picture), at, size, "", fontSize);
  float textX = 0, textWidth = size.x - 36;
  if (!icon.empty()) {
    // The icon is a square of at most 64, 18 in from the left edge. On a 360 by 100 button it is
    // 64 wide and centred at x -130; the text is then 248 wide around x 38, which leaves 12
    // between the two and 18 at the right.
    const float iconSize = std::min(size.y - 20, 64.f);
    engine::addImage(b.gameObject(), "Icon", std::move(icon), {-size.x / 2 + 18 + iconSize / 2, 3}, {iconSize, iconSize})
        .raycastTarget = false;
    textX = iconSize / 2 + 6;
    textWidth = size.x - iconSize - 48;
  }
  engine::Text& t = engine::addText(b.gameObject(), "Text", Texts::of(parent.engine()).inLanguage(label), fontSize, {textX, 5}, {textWidth, size.y - 16});
  t.outlineWidth = 2;
  t.outlineColor = engine::Color::rgb8(0, 0, 0, 120);
  t.bold = true;
  return b;
}

// The result is dereferenced unchecked, so the button must have a text among its children.
engine::Text& labelOf(engine::Button& button) {
  return *button.gameObject().getComponentInChildren<engine::Text>(true);
}

engine::Text& text(engine::GameObject& parent, std::string name, std::string value, int fontSize, Vec2 at, Vec2 size,
                   engine::Color color) {
  return engine::addText(parent, std::move(name), Texts::of(parent.engine()).inLanguage(value), fontSize, at, size, color);
}

// For size 100 the slots stand at x -120, 0 and 120, the middle one 125 wide and 25 higher. Each
// filled star is a child of its slot at the same size, so activating a returned object covers the
// empty star exactly.
std::array<engine::GameObject*, 3> starRow(engine::GameObject& parent, Vec2 at, float size) {
  std::array<engine::GameObject*, 3> filled{};
  for (int i = 0; i < 3; ++i) {
    const float s = i == 1 ? size * 1.25f : size;
    const Vec2 p = at + Vec2{(i - 1) * size * 1.2f, i == 1 ? size * 0.25f : 0};
    auto& slot = engine::addImage(parent, "Slot" + std::to_string(i + 1), "star_empty", p, {s, s});
    slot.raycastTarget = false;
    auto& star = engine::addImage(slot.gameObject(), "Star" + std::to_string(i + 1), "star", {0, 0}, {s, s});
    star.raycastTarget = false;
    star.gameObject().setActive(false);
    filled[static_cast<std::size_t>(i)] = &star.gameObject();
  }
  return filled;
}

engine::GameObject& marker(engine::GameObject& parent, std::string name, Vec2 at) {
  return engine::createUiObject(parent, std::move(name), at, {10, 10});
}

engine::Text& packetAmount(engine::GameObject& parent, int fontSize, Vec2 at, Vec2 size) {
  engine::Text& amount = text(parent, "lbDoubleCash", "", fontSize, at, size, kGold);
  amount.outlineWidth = 3;
  amount.outlineColor = engine::Color::rgb8(140, 20, 20, 230);
  amount.bold = true;
  return amount;
}

engine::GameObject& pointingHand(engine::Button& button) {
  // The offset is fixed and does not follow the button's size: on a 360 wide button the hand
  // reaches 10 past the right edge.
  auto& hand = engine::addImage(button.gameObject(), "HandTips", "hand_point", {150, -40}, {80, 80});
  hand.raycastTarget = false;
  return hand.gameObject();
}

}  // namespace popupKit
