#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace engine {

class Engine;
class AudioSource;

// The sound output through SDL_mixer: overlapping plays on free channels, their volumes kept in
// step with their sources and the mixer each frame. Headless runs use SDL's dummy driver. Without
// any device, plays are still recorded and simply not heard.
class AudioDevice : public Component {
 public:
  static AudioDevice& of(Engine& engine);
  ~AudioDevice() override;

  struct Play {
    std::string clip;
    float gain;  // the linear volume it started with
    int64_t frame;
    double time;  // real seconds
  };
  // The latest plays (up to 256), oldest first.
  const std::deque<Play>& plays() const { return plays_; }
  void clearPlays() { plays_.clear(); }

  // Starts a clip for a source; false when it cannot be heard (no device, or silent).
  bool play(const AudioClip& clip, const AudioSource* source, float volumeScale, bool loop);
  void stopSource(const AudioSource* source);
  bool playingFor(const AudioSource* source) const;
  bool open() const { return open_; }
  // Whether plays reach a real output (it opens the device when it was not tried yet): false
  // without a device and on SDL's dummy driver, where nothing is heard.
  bool audible();

  void update() override;
  void onDestroy() override;

 private:
  bool ensureOpen();
  void closeAll();
  // Sets every playing channel's volume: its own gain under the limiter's common scale.
  void applyVolumes();
  int freeChannel() const;  // -1 when every channel plays
  struct Channel {
    int channel = -1;
    const AudioSource* source = nullptr;
    std::shared_ptr<const bool> sourceAlive;
    float volumeScale = 1;
    float gain = 0;  // its own volume, before the limiter
    float peak = 0;  // its clip's loudest sample
    std::vector<int16_t> buffer;
    Mix_Chunk* chunk = nullptr;
  };
  std::vector<std::unique_ptr<Channel>> channels_;
  std::deque<Play> plays_;
  bool tried_ = false, open_ = false;
};

}  // namespace engine
