#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One sound layer of a synthesised clip. Pitches and filter cut-offs are lists of values spread
// evenly over the layer's length (one value: steady); sweeps between them are exponential.
struct SynthVoice {
  enum class Wave { Sine, Square, Triangle, Saw, Noise };
  Wave wave = Wave::Sine;
  std::vector<float> freq{440};
  std::vector<float> harmonics{1};  // amplitudes of the 1st, 2nd, ... partials (tonal waves)
  float start = 0, length = 0.2f;   // seconds
  float attack = 0.005f;            // linear rise
  float decay = 0;                  // exponential fall time constant after the attack; 0: none
  float release = 0.02f;            // linear fade at the end
  float volume = 1;
  float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  std::vector<float> lowpass;               // Hz; empty: none
  std::vector<float> highpass;              // Hz; empty: none
  int repeat = 1;
  float every = 0;   // seconds between repeats
  float jitter = 0;  // up to this many seconds of random shift per repeat
};

constexpr float kMaxClipSeconds = 10;

struct SynthRecipe {
  float peak = 0.7f;  // the clip is scaled so its loudest sample has this level
  std::vector<SynthVoice> voices;
};

// Adds one voice, begun `startSeconds` in, to `mix` (grown as needed); its noise draws from
// `seed`, which moves on.
void renderVoice(const SynthVoice& voice, double startSeconds, int sampleRate, uint32_t& seed, std::vector<double>& mix);

// Reads the fields of one voice (absent ones keep their values); false with a message naming
// the field on a bad value.
bool parseSynthVoice(const nlohmann::json& j, SynthVoice& out, std::string& error);

// Same recipe and seed, same samples: noise and jitter come from a seeded sequence.
std::vector<int16_t> synthesize(const SynthRecipe& recipe, int sampleRate, uint32_t seed);

// A recipe from JSON (a clip lasts at most kMaxClipSeconds); on a bad value, nothing and a message naming the field.
std::optional<SynthRecipe> parseSynthRecipe(const nlohmann::json& j, std::string& error);

}  // namespace engine
