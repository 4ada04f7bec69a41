/*
 * Builds the common pieces of windows: a hidden root with its panel, translated labels and
 * buttons, plain pictures, a red dot and a level bar. Each helper creates its objects under the
 * given parent and hands back the part the caller goes on to set up. Decorations are taken out of
 * touch handling, so they do not block the controls they lie on.
 */
#include "ui/WindowKit.h"

#include "core/Texts.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace windowkit {

using engine::Vec2;

Window window(engine::GameObject& canvas, const std::string& name, Vec2 size, Vec2 at, const std::string& title) {
  engine::GameObject& root = engine::createUiObject(canvas, name);
  root.setActive(false);  // shown by the canvas manager
  root.getComponent<engine::RectTransform>()->stretchToParent();
  root.addComponent<engine::FocusGroup>().ringPicture = "focus_ring";
  engine::Image& panel = engine::addImage(root, "Panel", "panel", at, size);
  panel.type = engine::Image::Type::Sliced;
  if (!title.empty()) {
    // The title's centre lies 62 below the panel's top edge, at y 388 for a panel 900 high, and
    // its box leaves 80 free on each side.
    engine::Text& t = label(panel.gameObject(), "Title", title, 40, {0, size.y / 2 - 62}, {size.x - 160, 56});
    t.bold = true;
  }
  return {&root, &panel.gameObject()};
}

engine::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                    Vec2 at, Vec2 box, engine::Color color, engine::TextAnchor alignment) {
  return engine::addText(parent, name, Texts::of(parent.engine()).inLanguage(text), fontSize, at, box, color, alignment);
}

engine::Button& button(engine::GameObject& parent, const std::string& name, const std::string& picture, Vec2 at,
                       Vec2 size, const std::string& text, int fontSize, const std::string& icon) {
  // The caption is passed empty and added below, where it can be shifted to make room for the
  // icon.
  engine::Button& b = engine::addButton(parent, name, picture, at, size, "", fontSize);
  const float iconSize = size.y * 0.7f;
  // The function needs its namespace here because the parameter of the same name hides it. On a
  // 300 by 100 button the icon is 70 wide and centred at x -101, which leaves 14 to the left edge.
  if (!icon.empty()) windowkit::picture(b.gameObject(), "Icon", icon, {-size.x / 2 + iconSize / 2 + 14, 3}, {iconSize, iconSize});
  if (text.empty()) return b;
  // Half the icon's width. In the same example the text is centred at 35 and 214 wide, which keeps
  // 8 free at the right edge.
  const float shift = icon.empty() ? 0.f : iconSize / 2;
  engine::Text& t = engine::addText(b.gameObject(), "Text", Texts::of(parent.engine()).inLanguage(text), fontSize, {shift, 4},
                                    {size.x - 2 * shift - 16, size.y});
  t.outlineWidth = 2;
  t.wrap = false;
  return b;
}

engine::GameObject& redPoint(engine::GameObject& button, Vec2 at) {
  engine::GameObject& dot = picture(button, "RedPoint", "red_point", at, {34, 34}).gameObject();
  // Starts hidden; the caller turns it on through the returned object.
  dot.setActive(false);
  return dot;
}

engine::Image& picture(engine::GameObject& parent, const std::string& name, const std::string& sprite, Vec2 at,
                       Vec2 size) {
  engine::Image& img = engine::addImage(parent, name, sprite, at, size);
  // Otherwise an icon or red dot would take the touches meant for its button.
  img.raycastTarget = false;
  img.preserveAspect = true;
  return img;
}

engine::Image& levelBar(engine::GameObject& parent, Vec2 at, Vec2 size) {
  engine::Image& track = engine::addImage(parent, "ExpBarBg", "bar_bg", at, size);
  track.type = engine::Image::Type::Sliced;
  track.raycastTarget = false;
  // Being 8 smaller each way and centred, the fill leaves a rim of 4: a 200 by 30 track holds a
  // 192 by 22 fill.
  engine::Image& fill = engine::addImage(track.gameObject(), "expBar", "wk_exp_fill", {0, 0}, size - Vec2{8, 8});
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillOrigin = engine::Image::Left;
  fill.raycastTarget = false;
  // The fill is returned rather than the track, since it is the part that shows progress.
  return fill;
}

}  // namespace windowkit
