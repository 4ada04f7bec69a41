/*
 * Builds UI objects in layers: createUiObject makes a child with a rectangle, addImage and addText
 * put a graphic on it, and the button, toggle and input field helpers combine those. A control is
 * added to its background picture's own object, after the children it points to, and is then wired
 * to them by pointer.
 */
#include "engine/ui/UiFactory.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {

GameObject& createCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject& o = scene.createObject(std::move(name));
  // The rectangle first, so children laid out before the canvas wakes see its size.
  auto& rt = o.addComponent<RectTransform>();
  rt.sizeDelta = Canvas::kReferenceSize;
  auto& c = o.addComponent<Canvas>();
  c.sortingOrder = sortingOrder;
  return o;
}

GameObject& createUiObject(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
  // The child goes into its parent's scene, whichever that is.
  GameObject& o = parent.scene().createObject(std::move(name), &parent.transform());
  auto& rt = o.addComponent<RectTransform>();
  rt.sizeDelta = size;
  rt.setAnchoredPosition(position);
  return o;
}

Image& addImage(GameObject& parent, std::string name, std::string picture, Vec2 position, Vec2 size, Color color) {
  GameObject& o = createUiObject(parent, std::move(name), position, size);
  auto& img = o.addComponent<Image>(std::move(picture));
  img.color = color;
  return img;
}

Text& addText(GameObject& parent, std::string name, std::string text, int fontSize, Vec2 position, Vec2 size,
              Color color, TextAnchor alignment) {
  GameObject& o = createUiObject(parent, std::move(name), position, size);
  auto& t = o.addComponent<Text>(std::move(text), fontSize);
  t.color = color;
  t.alignment = alignment;
  return t;
}

Button& addButton(GameObject& parent, std::string name, std::string picture, Vec2 position, Vec2 size,
                  std::string label, int fontSize) {
  Image& img = addImage(parent, std::move(name), std::move(picture), position, size);
  img.type = Image::Type::Sliced;
  auto& b = img.gameObject().addComponent<Button>();
  // Set outright, so the tint goes to this picture without relying on the search in
  // Selectable::awake.
  b.targetGraphic = &img;
  if (!label.empty()) {
    // The label's rectangle is as large as the button, so the default centred alignment keeps the
    // text around the middle, shifted by 4 in y. An empty label makes no child.
    Text& t = addText(img.gameObject(), "Text", std::move(label), fontSize, {0, 4}, size);
    t.outlineWidth = 2;
  }
  return b;
}

Toggle& addToggle(GameObject& parent, std::string name, std::string boxPicture, std::string checkPicture,
                  Vec2 position, Vec2 size, bool on) {
  Image& box = addImage(parent, std::move(name), std::move(boxPicture), position, size);
  // The mark is centred at four fifths of the box: 40 by 40 in a box of 50 by 50.
  Image& check = addImage(box.gameObject(), "Checkmark", std::move(checkPicture), {0, 0}, size * 0.8f);
  // Leaves the pointer to the box, whose object carries the Toggle.
  check.raycastTarget = false;
  auto& t = box.gameObject().addComponent<Toggle>();
  t.targetGraphic = &box;
  t.graphic = &check.gameObject();
  // Must follow the graphic assignment, because setIsOn also shows or hides the mark. Passing
  // false keeps the starting state from being announced as a change.
  t.setIsOn(on, false);
  return t;
}

InputField& addInputField(GameObject& parent, std::string name, std::string picture, Vec2 position, Vec2 size,
                          std::string placeholder, int fontSize) {
  Image& box = addImage(parent, std::move(name), std::move(picture), position, size);
  box.type = Image::Type::Sliced;
  // Centred in the box, this leaves 16 pixels at each side and 4 above and below: a field of 400
  // by 60 has an inner area of 368 by 52.
  Vec2 inner{size.x - 32, size.y - 8};
  Text& text = addText(box.gameObject(), "Text", "", fontSize, {0, 0}, inner, Color::rgb8(50, 50, 60),
                       TextAnchor::MiddleLeft);
  text.wrap = false;
  // Shares the text's rectangle, font size and left alignment, so the hint stands where the typed
  // text starts.
  Text& hint = addText(box.gameObject(), "Placeholder", std::move(placeholder), fontSize, {0, 0}, inner,
                       Color::rgb8(150, 150, 160), TextAnchor::MiddleLeft);
  hint.wrap = false;
  auto& f = box.gameObject().addComponent<InputField>();
  f.targetGraphic = &box;
  f.textComponent = &text;
  f.placeholder = &hint;
  return f;
}

}  // namespace engine
