#pragma once
#include "engine/Math.h"

namespace engine {
class GameObject;
}

// The settings panel the pause popup shows: a titled panel named "Settings" with a row for
// the sound effects ("SoundOn"), one for the music ("MusicOn") and one for the colour marks
// ("ColorMarksOn"). Each sound switch shows its "Off" marker while that sound is off, the marks'
// box its tick while they are on, as stored, every time the panel appears.
engine::GameObject& buildSettingsPanel(engine::GameObject& parent, engine::Vec2 position = {});
