/*
 * Builds the inset that holds the settings: a sliced picture that lets touches through, with a
 * bold title near its top, returned so that the caller can put further controls in it.
 */
#include "scenes/popups/SettingsSlot.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/PopupFlow.h"
#include "scenes/popups/PopupKit.h"

engine::GameObject& buildSettingsSlot(engine::Engine& engine, engine::GameObject& parent, engine::Vec2 at,
                                      engine::Vec2 size) {
  auto& inset = engine::addImage(parent, "Settings", "input_field", at, size, engine::Color::rgb8(255, 236, 200));
  inset.type = engine::Image::Type::Sliced;
  inset.raycastTarget = false;
  // At a height of 200 the title sits at y = 100 - 36 = 64.
  popupKit::text(inset.gameObject(), "Title", popupFlow::uiText(engine, 42), 32, {0, size.y / 2 - 36}, {size.x - 40, 48})
      .bold = true;
  return inset.gameObject();
}
