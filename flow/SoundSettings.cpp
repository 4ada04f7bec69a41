/*
 * Switches sound effects and music by taking the visible "off" marker as the present state and
 * reversing it. A switch carries the new state to the audio source's volume, the shared
 * PlayerProgress, the marker and the stored choice. The onEnable methods go the other way and set
 * markers from the stored values. The mixer's level is derived from the store, so a changed choice
 * must be stored before applyStoredSoundVolume runs.
 */
#include "flow/SoundSettings.h"

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "flow/GameMusic.h"
#include "flow/PlayerProgress.h"
#include "flow/SoundPlayer.h"

namespace {

engine::GameObject* firstChild(const engine::GameObject& o) {
  return o.transform().childCount() > 0 ? &o.transform().child(0)->gameObject() : nullptr;
}

}  // namespace

// Before the first launch is written down, sound and music count as on.
void applyStoredSoundVolume(engine::Engine& engine) {
  const bool on = engine.prefs().getInt(names::prefs::kSound, 1) != 0;
  engine::AudioMixer::of(engine).setFloat("soundVolume", on ? 1.f : -80.f);
}

void SoundOff(engine::Engine& engine, engine::GameObject& off) {
  SoundPlayer* player = SoundPlayer::find(engine);
  engine::AudioSource* effects = player ? player->audioSource : nullptr;
  // Has to be read before setActive below reverses the marker, since the marker is the sole input:
  // an active marker gives on = true, volume 1 and a hidden marker.
  const bool on = off.activeSelf();  // the marker showed that the effects were off
  if (effects) effects->volume = on ? 1.f : 0.f;
  PlayerProgress::of(engine).sound = on;
  off.setActive(!on);
  engine.prefs().setInt(names::prefs::kSound, on ? 1 : 0);
  engine.prefs().save();
  applyStoredSoundVolume(engine);
}

void MusicOff(engine::Engine& engine, engine::GameObject& off) {
  engine::AudioSource* music = GameMusic::source(engine);
  // Leaving here, before the marker changes, keeps the marker and the stored choice in agreement.
  if (!music) return;
  const bool on = off.activeSelf();
  music->volume = on ? 1.f : 0.f;
  PlayerProgress::of(engine).music = on;
  off.setActive(!on);
  engine.prefs().setFloat(names::prefs::kMusic, music->volume);
  engine.prefs().save();
}

engine::GameObject* SoundToggles::offMarker() const { return firstChild(gameObject()); }

// Shown on while either sound is on; the effects' volume stays as the stored "Sound" says, so
// a switch of the settings panel is not undone when this one appears.
void SoundToggles::onEnable() {
  const engine::Prefs& prefs = engine().prefs();
  // With music stored as 0 and sound as 1 this is true, so the off marker is hidden and the next
  // SoundSetting turns both off.
  const bool on = prefs.getFloat(names::prefs::kMusic, 1.f) != 0 || prefs.getInt(names::prefs::kSound, 1) != 0;
  applyStoredSoundVolume(engine());
  if (engine::GameObject* off = offMarker()) off->setActive(!on);
  if (On) On->setActive(on);
}

void SoundToggles::SoundSetting(engine::GameObject& off) {
  const float v = off.activeSelf() ? 1.f : 0.f;
  if (SoundPlayer* player = SoundPlayer::find(engine()); player && player->audioSource) player->audioSource->volume = v;
  engine::AudioSource* music = GameMusic::source(engine());
  if (music) music->volume = v;
  PlayerProgress::Shared& progress = PlayerProgress::of(engine());
  progress.sound = progress.music = v == 1.f;
  off.setActive(v == 0.f);
  if (On) On->setActive(v == 1.f);
  engine::Prefs& prefs = engine().prefs();
  prefs.transaction([&] {
    // Without a music source v itself is stored, so the choice is kept for a scene that has one.
    prefs.setFloat(names::prefs::kMusic, music ? music->volume : v);
    prefs.setInt(names::prefs::kSound, static_cast<int>(v));
  });
  prefs.save();
  applyStoredSoundVolume(engine());
}

void AudioSettingsUI::onEnable() {
  engine::GameObject* off = firstChild(gameObject());
  const engine::Prefs& prefs = engine().prefs();
  // The object's name picks the stored value; under another name the row does nothing.
  if (gameObject().name() == "MusicOn") {
    if (off) off->setActive(prefs.getFloat(names::prefs::kMusic, 1.f) == 0);
  } else if (gameObject().name() == "SoundOn") {
    applyStoredSoundVolume(engine());
    if (off) off->setActive(prefs.getInt(names::prefs::kSound, 1) == 0);
  }
}
