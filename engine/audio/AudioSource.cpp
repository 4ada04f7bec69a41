/*
 * Turns a source's settings into calls on the engine's audio device. The source keeps no playback
 * state of its own, so stopping it and asking whether it plays both go through the device, with
 * this object as the key.
 */
#include "engine/audio/AudioSource.h"

#include <spdlog/spdlog.h>

#include <set>

#include "engine/Engine.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Service.h"

namespace engine {

float AudioSource::gain() const {
  if (mute) return 0;
  float v = volume < 0 ? 0 : volume > 1 ? 1 : volume;
  if (mixerParameter.empty()) return v;
  return v * AudioMixer::of(engine()).gain(mixerParameter);
}

bool AudioSource::playOneShot(std::string_view name, size_t index, float volumeScale) {
  const AudioClip* c = AudioClips::of(engine()).find(name, index);
  if (!c) {
    spdlog::error("no sound clip '{}' #{}", name, index);
    return false;
  }
  return playOneShot(*c, volumeScale);
}

bool AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
  return AudioDevice::of(engine()).play(c, this, volumeScale, false);
}

void AudioSource::play() {
  const AudioClip* c = AudioClips::of(engine()).find(clip);
  if (!c) {
    spdlog::error("no sound clip '{}'", clip);
    return;
  }
  // Comes after the lookup, so an unknown clip name leaves the current sound running.
  stop();
  AudioDevice::of(engine()).play(*c, this, 1, loop);
}

void AudioSource::stop() {
  // Without a device service nothing was ever started, so there is nothing to stop.
  if (auto* d = findService<AudioDevice>(engine())) d->stopSource(this);
}

bool AudioSource::isPlaying() const {
  auto* d = findService<AudioDevice>(engine());
  return d && d->playingFor(this);
}

void AudioSource::start() {
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

}  // namespace engine
