/*
 * Caches one preference per engine and names the symbol for each colour. The first read loads the
 * store, later reads use the cache, and set writes both before it raises the change.
 */
#include "field/ColorMarks.h"

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

ColorMarks& ColorMarks::of(engine::Engine& engine) { return engine.services().get<ColorMarks>(); }

bool ColorMarks::enabled(engine::Engine& engine) {
  ColorMarks& marks = of(engine);
  if (!marks.loaded_) {
    marks.on_ = engine.prefs().getInt(names::prefs::kColorMarks, 0) == 1;
    marks.loaded_ = true;
  }
  return marks.on_;
}

void ColorMarks::set(engine::Engine& engine, bool on) {
  // Read before the write, so that listeners hear only real changes; the call also fills the cache
  // on first use.
  const bool was = enabled(engine);
  ColorMarks& marks = of(engine);
  marks.on_ = on;
  engine.prefs().setInt(names::prefs::kColorMarks, on ? 1 : 0);
  engine.prefs().save();
  if (was != on) marks.changed(on);
}

std::string ColorMarks::picture(ItemColor color, bool colourBall) {
  if (colourBall) return "mark_any";
  switch (color) {
    case ItemColor::BLUE: return "mark_BLUE";
    case ItemColor::GREEN: return "mark_GREEN";
    case ItemColor::RED: return "mark_RED";
    case ItemColor::VIOLET: return "mark_VIOLET";
    case ItemColor::YELLOW: return "mark_YELLOW";
    case ItemColor::ORANGE: return "mark_ORANGE";
    default: return {};
  }
}
