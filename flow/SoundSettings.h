#pragma once
#include "engine/Component.h"

// The switches of sound effects and music. Each toggle takes its "off" marker: the marker is
// shown while its sound is off. The choices are stored ("Sound" 1 or 0, "Music" 1.0 or 0.0)
// and the mixer's "soundVolume" follows the stored "Sound": 1 dB when on, -80 dB when off.

// Flips the sound effects.
void SoundOff(engine::Engine& engine, engine::GameObject& off);
// Flips the music; without a music in the scene nothing changes and nothing is stored.
void MusicOff(engine::Engine& engine, engine::GameObject& off);
// The mixer's "soundVolume" from the stored "Sound".
void applyStoredSoundVolume(engine::Engine& engine);

// One switch for both; its "off" marker is its first child, `On` the "on" marker.
class SoundToggles : public engine::Component {
 public:
  engine::GameObject* On = nullptr;
  void SoundSetting(engine::GameObject& off);
  void onEnable() override;

 private:
  engine::GameObject* offMarker() const;
};

// A row of a settings panel, named "SoundOn" or "MusicOn"; its first child is the "off" marker,
// shown each time the row appears exactly when the stored choice is off.
class AudioSettingsUI : public engine::Component {
 public:
  void onEnable() override;
};
