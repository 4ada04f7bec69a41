/*
 * Keeps named sets of sounds, either synthesised from JSON recipes or supplied ready-made. Loading
 * only checks and stores the recipes; find() renders a clip the first time it is asked for and
 * keeps the result in its slot. Later calls return the same clip.
 */
#include "engine/audio/AudioClips.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/audio/Synth.h"
#include "engine/render/Service.h"

namespace engine {

AudioClips& AudioClips::of(Engine& engine) { return service<AudioClips>(engine); }

bool AudioClips::loadRecipes(std::string_view path) {
  auto text = engine().resources().loadText(path);
  if (!text) {
    spdlog::error("no sound recipes at \"{}\"", path);
    return false;
  }
  return loadRecipesText(*text, std::string(path));
}

bool AudioClips::loadRecipesText(const std::string& text, const std::string& origin, std::string* errorOut) {
  auto fail = [&](const std::string& why) {
    spdlog::error("sound recipes {}: {}", origin, why);
    if (errorOut) *errorOut = why;
    return false;
  };
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line tests.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  int rate = j.value("sampleRate", 44100);
  if (rate < 8000 || rate > 96000) return fail("\"sampleRate\" must be from 8000 to 96000");
  if (!j.contains("clips") || !j["clips"].is_object()) return fail("\"clips\" must be an object");
  // Slots gather here first and reach clips_ only after every entry has parsed, so a bad table
  // changes nothing.
  std::map<std::string, std::vector<Slot>, std::less<>> made;
  uint32_t seed = 1;
  for (auto& [name, value] : j["clips"].items()) {
    std::vector<nlohmann::json> recipes;
    // A lone recipe is treated as a list of one, so both forms share the loop below.
    if (value.is_array())
      recipes.assign(value.begin(), value.end());
    else
      recipes.push_back(value);
    if (recipes.empty()) return fail("clip \"" + name + "\" has no recipe");
    for (size_t i = 0; i < recipes.size(); ++i) {
      std::string error;
      auto r = parseSynthRecipe(recipes[i], error);
      if (!r) return fail("clip \"" + name + "\" #" + std::to_string(i) + ": " + error);
      Slot slot;
      slot.recipe = std::move(*r);
      // Seeds count up through the whole table, and nlohmann::json walks object keys in sorted
      // order. Adding a clip therefore shifts the seeds of those sorted after it, which can change
      // any noise in their sound.
      slot.seed = seed++;
      slot.sampleRate = rate;
      // Members of a set get numbered names, such as "combo#0" and "combo#1"; a single clip keeps
      // the plain name.
      slot.clipName = recipes.size() > 1 ? name + "#" + std::to_string(i) : name;
      made[name].push_back(std::move(slot));
    }
  }
  // A name already present has its whole set replaced, which frees its rendered clips and leaves
  // pointers from find() dangling. Names not in the table are kept.
  for (auto& [name, slots] : made) clips_[name] = std::move(slots);
  return true;
}

void AudioClips::add(std::string name, std::vector<AudioClip> clips) {
  std::vector<Slot> slots;
  for (auto& c : clips) {
    Slot s;
    // Name and rate are copied before the clip is moved into the slot below. With the clip already
    // made, make() does not use this slot's recipe.
    s.clipName = c.name;
    s.sampleRate = c.sampleRate;
    s.made = std::make_unique<AudioClip>(std::move(c));
    slots.push_back(std::move(s));
  }
  clips_[std::move(name)] = std::move(slots);
}

// Fills the slot's mutable cache, so even a const lookup can do the costly synthesis and must not
// run on two threads at once.
const AudioClip* AudioClips::make(const Slot& s) const {
  if (!s.made) {
    auto c = std::make_unique<AudioClip>();
    c->name = s.clipName;
    c->sampleRate = s.sampleRate;
    c->samples = synthesize(s.recipe, s.sampleRate, s.seed);
    s.made = std::move(c);
  }
  return s.made.get();
}

const AudioClip* AudioClips::find(std::string_view name, size_t index) const {
  auto it = clips_.find(name);
  if (it == clips_.end() || index >= it->second.size()) return nullptr;
  return make(it->second[index]);
}

size_t AudioClips::count(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 0 : it->second.size();
}

std::vector<std::string> AudioClips::names() const {
  std::vector<std::string> out;
  for (auto& [n, c] : clips_) out.push_back(n);
  return out;
}

}  // namespace engine
