#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

// The one sound player of the app: every short effect plays on its audio source, whose group
// is the mixer's "soundVolume". It lives on an object that survives scene loads, made on first
// use. A clip of a set is named by the set and its place, "combo_3" ("combo" alone is the first).
class SoundPlayer : public engine::Component {
 public:
  // The player, made now (on a persistent object "SoundBase") when there is none.
  static SoundPlayer& of(engine::Engine& engine);
  // The player when it was made, else null.
  static SoundPlayer* find(engine::Engine& engine);
  // Plays a clip on the app's player; nothing in a run that has none (a simulation).
  static void play(engine::Engine& engine, std::string_view clip);

  // The sound set, in its order: single clips and sets of clips.
  static const std::vector<std::string>& clipNames();

  engine::AudioSource* audioSource = nullptr;
  std::vector<std::string> clipsPlaying;  // limited plays not yet released

  // Plays a clip once; plays overlap. False when there is no such clip or nothing is heard.
  bool PlaySound(std::string_view clip);
  // One clip of a set, chosen uniformly.
  bool PlaySoundsRandom(std::string_view set);
  // Plays a clip unless the same clip started less than 0.01 s ago.
  bool PlayLimitSound(std::string_view clip);

  // The set and the place a clip name stands for; nullopt-like (empty set) when the bank has
  // no such clip.
  std::pair<std::string, std::size_t> resolve(std::string_view clip) const;

  void awake() override;
  void onDestroy() override;

 private:
  engine::Routine release(std::string clip);
};

// Makes the player and plugs it into the field's sound seams. A run that is seen and heard
// calls it once; simulations leave the field silent.
void installSoundPlayer(engine::Engine& engine);
