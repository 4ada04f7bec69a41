#pragma once
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

// The level's music: the object "Music" plays the loop from its audio source, at the stored
// music volume. The loop is synthesised once per run, off the main thread, and only when it
// can be heard: a silent device never makes it.
class GameMusic : public engine::Component {
 public:
  static constexpr const char* kClip = "music";
  static constexpr const char* kScore = "Sounds/music";

  // The source of the scene's music, or null when the scene has none.
  static engine::AudioSource* source(engine::Engine& engine);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::AudioSource* audio_ = nullptr;
  bool waiting_ = false;  // for the loop to be made
};
