#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace engine {

class Engine;

// The named clips of a game. A name holds one clip or a set of them ("combo" 0, 1, 2 …). The
// default set is synthesised from recipes in a JSON table, each clip when it is first used:
//   {"sampleRate": 44100, "clips": {"click": {recipe}, "combo": [{recipe}, {recipe}], …}}
class AudioClips : public Component {
 public:
  static AudioClips& of(Engine& engine);

  // Loads the recipe table at a resource path ("Sounds/clips"); false and logged on any bad
  // entry, in which case no clip of the table is taken.
  bool loadRecipes(std::string_view resourcePath);
  bool loadRecipesText(const std::string& json, const std::string& origin, std::string* error = nullptr);
  void add(std::string name, std::vector<AudioClip> clips);

  // Null when there is no such clip.
  const AudioClip* find(std::string_view name, size_t index = 0) const;
  size_t count(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  struct Slot {
    SynthRecipe recipe;
    uint32_t seed = 1;
    int sampleRate = 44100;
    std::string clipName;
    mutable std::unique_ptr<AudioClip> made;
  };
  const AudioClip* make(const Slot& s) const;
  std::map<std::string, std::vector<Slot>, std::less<>> clips_;
};

}  // namespace engine
