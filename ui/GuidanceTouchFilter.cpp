/*
 * Decides by the target's area on screen whether the mask or the control beneath gets a touch.
 */
#include "ui/GuidanceTouchFilter.h"

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

bool GuidanceTouchFilter::acceptsPoint(engine::Vec2 screen) const {
  if (!mTagrget) return true;
  return !mTagrget->containsScreenPoint(screen, engine().camera());
}
