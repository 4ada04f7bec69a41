#include "flow/ColorMarksSwitch.h"

#include "engine/GameObject.h"
#include "field/ColorMarks.h"
#include "flow/SoundBase.h"

void ColorMarksSwitch::onEnable() {
  if (tick) tick->setActive(ColorMarks::enabled(engine()));
}

void ColorMarksSwitch::Toggle() {
  SoundBase::play(engine(), "click");
  const bool on = !ColorMarks::enabled(engine());
  ColorMarks::set(engine(), on);
  if (tick) tick->setActive(on);
}
