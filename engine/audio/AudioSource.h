#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

struct AudioClip;

// Plays clips of the AudioClips bank. Every one-shot play may overlap the ones before it.
class AudioSource : public Component {
 public:
  float volume = 1;  // 0..1
  bool mute = false;
  bool loop = false;
  std::string clip;            // what play() plays
  std::string mixerParameter;  // the mixer parameter (dB) of this source's group, e.g. "soundVolume"
  bool playOnAwake = false;

  // False when there is no such clip (logged once per name) or nothing can be heard.
  bool playOneShot(std::string_view clipName, size_t index = 0, float volumeScale = 1);
  bool playOneShot(const AudioClip& c, float volumeScale = 1);
  void play();
  void stop();
  bool isPlaying() const;
  // volume × the mixer gain, 0 when muted.
  float gain() const;

  void start() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace engine
