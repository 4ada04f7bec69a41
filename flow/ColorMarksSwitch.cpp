/*
 * Reads the stored colour-marks setting into the tick on enabling; a tap inverts the setting,
 * stores it and updates the tick.
 */
#include "flow/ColorMarksSwitch.h"

#include "engine/GameObject.h"
#include "field/ColorMarks.h"
#include "flow/SoundPlayer.h"

void ColorMarksSwitch::onEnable() {
  if (tick) tick->setActive(ColorMarks::enabled(engine()));
}

void ColorMarksSwitch::Toggle() {
  SoundPlayer::play(engine(), "click");
  const bool on = !ColorMarks::enabled(engine());
  ColorMarks::set(engine(), on);
  if (tick) tick->setActive(on);
}
