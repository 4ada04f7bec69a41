#pragma once
#include "engine/Math.h"

namespace engine {
class GameObject;
}

// The settings panel the pause popup shows: a titled panel named "Settings" with a row for
// the sound effects ("SoundOn") and one for the music ("MusicOn"). Each row's switch shows its
// "Off" marker while that sound is off, as stored, every time the panel appears.
engine::GameObject& buildSettingsPanel(engine::GameObject& parent, engine::Vec2 position = {});
