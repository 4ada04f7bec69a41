/*
 * Renders a JSON score into one looping 16-bit clip. The instruments are parsed into voices first;
 * then the notes of each track are synthesised and added to a floating-point mix exactly one loop
 * long. Last, the mix is scaled to the requested peak and converted. A bad value throws ScoreError
 * from whatever depth it is found at, and renderMusicLoop turns that into an error text and an
 * empty result.
 */
#include "engine/audio/MusicScore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

constexpr double kLongestLoop = 60;

struct ScoreError {
  std::string what;
};

// An absent key gives the fallback; a present value of the wrong type or out of range throws
// instead of being clamped.
double number(const nlohmann::json& j, const char* key, double lo, double hi, double fallback) {
  if (!j.contains(key)) return fallback;
  const auto& v = j.at(key);
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi)
    throw ScoreError{"\"" + std::string(key) + "\" must be a number from " + std::to_string(lo) + " to " +
                     std::to_string(hi)};
  return v.get<double>();
}

std::vector<float> pitches(const nlohmann::json& v) {
  std::vector<float> out;
  auto one = [&](const nlohmann::json& n) {
    auto f = n.is_string() ? noteFrequency(n.get<std::string>()) : std::nullopt;
    if (!f) throw ScoreError{"a note must name a pitch such as \"F#3\", not " + n.dump()};
    out.push_back(*f);
  };
  if (v.is_array()) {
    if (v.empty()) throw ScoreError{"a chord must hold notes"};
    for (const auto& n : v) one(n);
  } else {
    one(v);
  }
  return out;
}

}  // namespace

// Semitones are counted from A4. C4 is -9, about 261.6 Hz, and F#3 is -4 + 1 - 12 = -15, about 185
// Hz.
std::optional<float> noteFrequency(std::string_view name) {
  static const std::map<char, int> steps{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
  if (name.size() < 2 || !steps.count(name[0])) return std::nullopt;
  int semitones = steps.at(name[0]);
  std::size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') semitones += name[i++] == '#' ? 1 : -1;
  // Exactly one octave digit must remain. Testing the length first also keeps "A#" from being read
  // past its end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
  semitones += (name[i] - '4') * 12;
  return float(440.0 * std::pow(2.0, semitones / 12.0));
}

std::optional<AudioClip> renderMusicLoop(std::string_view text, std::string name, std::string& error) {
  // With exceptions off, malformed text gives a discarded value, which the first check below
  // reports.
  const nlohmann::json score = nlohmann::json::parse(text, nullptr, false);
  try {
    if (score.is_discarded() || !score.is_object()) throw ScoreError{"not a JSON object"};
    const int rate = int(number(score, "sampleRate", 8000, 96000, 22050));
    const double beat = 60.0 / number(score, "tempo", 20, 300, 90);
    const double seconds = number(score, "beats", 1, 1000, 32) * beat;
    if (seconds > kLongestLoop) throw ScoreError{"the loop runs past 60 seconds"};
    const double peak = number(score, "peak", 0.01, 1, 0.3);
    if (!score.contains("instruments") || !score["instruments"].is_object())
      throw ScoreError{"\"instruments\" must be an object"};
    std::map<std::string, SynthVoice> instruments;
    for (const auto& [key, fields] : score["instruments"].items()) {
      SynthVoice v;
      if (!parseSynthVoice(fields, v, error)) throw ScoreError{"instrument \"" + key + "\": " + error};
      instruments[key] = v;
    }
    if (!score.contains("tracks") || !score["tracks"].is_array()) throw ScoreError{"\"tracks\" must be a list"};

    // Never zero, which the modulo below needs: even one beat at tempo 300 and 8000 Hz is about
    // 1600 samples.
    const std::size_t loop = std::size_t(seconds * rate);
    std::vector<double> mix(loop, 0.0);
    // A note played again is rendered once: the same instrument, pitch and length give the
    // same samples.
    std::map<std::tuple<std::string, float, float>, std::vector<double>> rendered;
    for (const auto& track : score["tracks"]) {
      if (!track.is_object()) throw ScoreError{"a track must be an object"};
      const std::string instrument = track.value("instrument", std::string());
      if (!instruments.count(instrument)) throw ScoreError{"a track names no known instrument: \"" + instrument + "\""};
      const double volume = number(track, "volume", 0, 4, 1);
      const double tail = number(track, "tail", 0, 10, 0.5);
      if (!track.contains("notes") || !track["notes"].is_array()) throw ScoreError{"a track's \"notes\" must be a list"};
      for (const auto& note : track["notes"]) {
        if (!note.is_array() || note.size() != 3 || !note[0].is_number() || !note[1].is_number())
          throw ScoreError{"a note must be [beat, beats, pitch], not " + note.dump()};
        // At tempo 120 a beat is 0.5 s, so a note at beat 4 for 2 beats with a tail of 0.5 starts
        // at 2 s and lasts 1.5 s.
        const double at = note[0].get<double>() * beat, length = note[1].get<double>() * beat + tail;
        if (!std::isfinite(at) || at < 0 || at >= seconds || !(length > 0) || length > 10)
          throw ScoreError{"a note lies outside the loop or lasts past 10 seconds: " + note.dump()};
        for (float hz : pitches(note[2])) {
          auto& samples = rendered[{instrument, hz, float(length)}];
          // A new key starts with an empty list. The note is rendered from sample 0 and shifted
          // into place only when mixed.
          if (samples.empty()) {
            SynthVoice v = instruments[instrument];
            v.freq = {hz};
            v.start = 0;
            v.length = float(length);
            // With a release longer than the note, the fade would already be below full level at
            // the first sample.
            v.release = std::min(v.release, v.length);
            // Restarting the seed for each rendering keeps a noise note's samples independent of
            // the notes before it.
            uint32_t seed = 1;
            renderVoice(v, 0, rate, seed, samples);
          }
          const std::size_t first = std::size_t(at * rate);
          // In a loop of 1000 samples, a 300-sample note begun at 900 fills 900 to 999, then 0 to
          // 199.
          for (std::size_t i = 0; i < samples.size(); ++i) mix[(first + i) % loop] += samples[i] * volume;
        }
      }
    }
    double loudest = 0;
    for (double s : mix) loudest = std::max(loudest, std::fabs(s));
    const double k = loudest > 0 ? peak / loudest : 0;
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = rate;
    clip.samples.resize(loop);
    for (std::size_t i = 0; i < loop; ++i)
      clip.samples[i] = int16_t(std::lround(std::clamp(mix[i] * k, -1.0, 1.0) * 32767));
    return clip;
  } catch (const ScoreError& e) {
    error = e.what;
    return std::nullopt;
  }
}

}  // namespace engine
