/*
 * Synthesises short sounds from voices and reads those voices from JSON. The parsers check types
 * and ranges up front, and the renderer relies on positive frequencies, cut-offs and lengths. Each
 * sample passes through pitch, wave, low-pass, high-pass, envelope and volume into a shared mix of
 * doubles, which is scaled and cut to 16 bits only when every voice is in. Noise and jitter draw
 * from one generator, so the order of voices and repeats affects the result.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr double kTau = 6.283185307179586;

// A xorshift generator: a state of 0 would stay 0 for ever, so a zero seed is replaced by 1 where
// one is made. The top 24 bits fit a float exactly, giving values from 0 up to but not including
// 1.
struct Rng {
  uint32_t s;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s >> 8) / float(1u << 24);
  }
};

// A value list spread over 0..1, exponential between neighbours (all values are positive).
double along(const std::vector<float>& v, double f) {
  if (v.empty()) return 0;
  if (v.size() == 1) return v[0];
  double x = std::clamp(f, 0.0, 1.0) * double(v.size() - 1);
  // Stopping one short of the last index lets f = 1 reach the final value without reading past it.
  // For {200, 800}, f = 0.5 gives 200 * 4^0.5 = 400.
  size_t i = std::min(size_t(x), v.size() - 2);
  double t = x - double(i);
  return v[i] * std::pow(double(v[i + 1]) / double(v[i]), t);
}

// Attack, decay and release multiply, so they may overlap in a short voice. With length 1 and
// release 0.2, the release factor at t = 0.9 is 0.1 / 0.2 = 0.5.
double envelope(const SynthVoice& v, double t) {
  double e = t < v.attack ? t / std::max(1e-6, double(v.attack)) : 1.0;
  if (v.decay > 0 && t > v.attack) e *= std::exp(-(t - v.attack) / v.decay);
  double tail = v.length - t;
  if (v.release > 0 && tail < v.release) e *= std::max(0.0, tail / v.release);
  return e;
}

// The phase is counted in cycles and only its fraction matters. The triangle starts at its top, 4
// * 0.5 - 1 = 1, and reaches -1 at half a cycle.
double wave(SynthVoice::Wave w, double phase, Rng& rng) {
  double p = phase - std::floor(phase);
  switch (w) {
    case SynthVoice::Wave::Sine: return std::sin(kTau * p);
    case SynthVoice::Wave::Square: return p < 0.5 ? 0.8 : -0.8;
    case SynthVoice::Wave::Triangle: return 4 * std::fabs(p - 0.5) - 1;
    case SynthVoice::Wave::Saw: return 2 * p - 1;
    case SynthVoice::Wave::Noise: return rng.next() * 2 - 1;
  }
  return 0;
}

void renderVoice(const SynthVoice& v, double start, int rate, Rng& rng, std::vector<double>& out) {
  const size_t first = size_t(std::max(0.0, start) * rate);
  const size_t count = size_t(v.length * rate);
  if (out.size() < first + count) out.resize(first + count, 0.0);
  std::vector<double> phase(v.harmonics.size(), 0.0);
  double lp = 0, hpIn = 0, hpOut = 0;
  // Steady filters: their coefficients once, not every sample.
  const double lpSteady = v.lowpass.size() == 1 ? 1 - std::exp(-kTau * along(v.lowpass, 0) / rate) : 0;
  const double hpRc = v.highpass.size() == 1 ? 1 / (kTau * along(v.highpass, 0)) : 0;
  const double hpSteady = v.highpass.size() == 1 ? hpRc / (hpRc + 1.0 / rate) : 0;
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / rate;
    double f = t / std::max(1e-6, double(v.length));
    double hz = along(v.freq, f);
    // A depth of 12 semitones swings the pitch between half and double.
    if (v.vibratoDepth > 0) hz *= std::pow(2.0, v.vibratoDepth / 12.0 * std::sin(kTau * v.vibratoRate * t));
    double s = 0;
    if (v.wave == SynthVoice::Wave::Noise) {
      s = wave(v.wave, 0, rng);
    } else {
      for (size_t h = 0; h < v.harmonics.size(); ++h) {
        if (v.harmonics[h] == 0) continue;
        // Adding up the phase, rather than taking hz * t, lets a sweep or vibrato change the pitch
        // without jumps in the wave.
        phase[h] += hz * double(h + 1) / rate;
        s += v.harmonics[h] * wave(v.wave, phase[h], rng);
      }
    }
    if (!v.lowpass.empty()) {
      double a = v.lowpass.size() == 1 ? lpSteady : 1 - std::exp(-kTau * along(v.lowpass, f) / rate);
      // A one-pole filter: the state moves the fraction a of the way to the input, and a lower
      // cut-off makes that fraction smaller.
      lp += a * (s - lp);
      s = lp;
    }
    if (!v.highpass.empty()) {
      double a = hpSteady;
      if (v.highpass.size() > 1) {
        double rc = 1 / (kTau * along(v.highpass, f));
        a = rc / (rc + 1.0 / rate);
      }
      // Passes on changes of the input while a constant level dies away. hpIn must still hold the
      // previous sample here, so it is updated afterwards.
      hpOut = a * (hpOut + s - hpIn);
      hpIn = s;
      s = hpOut;
    }
    out[first + i] += s * envelope(v, t) * v.volume;
  }
}

}  // namespace

void renderVoice(const SynthVoice& voice, double startSeconds, int sampleRate, uint32_t& seed, std::vector<double>& mix) {
  Rng rng{seed ? seed : 1u};
  renderVoice(voice, startSeconds, sampleRate, rng, mix);
  seed = rng.s;
}

std::vector<int16_t> synthesize(const SynthRecipe& recipe, int rate, uint32_t seed) {
  Rng rng{seed ? seed : 1u};
  std::vector<double> mix;
  for (const auto& v : recipe.voices)
    for (int r = 0; r < std::max(1, v.repeat); ++r) {
      // A voice without jitter takes no draw here. With start 0.1 and every 0.25, the third repeat
      // begins at 0.6 s.
      double at = v.start + r * v.every + (v.jitter > 0 ? rng.next() * v.jitter : 0);
      renderVoice(v, at, rate, rng, mix);
    }
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  // A mix that reaches 2 with a peak of 0.7 is scaled by 0.35; a silent one gets 0 instead of a
  // division by zero.
  double k = peak > 0 ? recipe.peak / peak : 0;
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) out[i] = int16_t(std::lround(std::clamp(mix[i] * k, -1.0, 1.0) * 32767));
  return out;
}

namespace {

// A single number counts as a list of one. Values are gathered aside and moved into out only when
// all of them pass, so a failure leaves out as it was.
bool readList(const nlohmann::json& j, const char* key, std::vector<float>& out, std::string& error,
              bool positive) {
  if (!j.contains(key)) return true;
  const auto& v = j.at(key);
  std::vector<float> list;
  if (v.is_number()) {
    list.push_back(v.get<float>());
  } else if (v.is_array() && !v.empty()) {
    for (const auto& x : v) {
      if (!x.is_number()) {
        error = std::string("\"") + key + "\" must hold numbers";
        return false;
      }
      list.push_back(x.get<float>());
    }
  } else {
    error = std::string("\"") + key + "\" must be a number or a list of numbers";
    return false;
  }
  // Frequencies and cut-offs must be above zero because along() divides neighbouring values;
  // harmonics may be zero or negative.
  for (float f : list)
    if (!std::isfinite(f) || (positive && f <= 0) || f > 100000) {
      error = std::string("\"") + key + "\" holds a value out of range";
      return false;
    }
  out = std::move(list);
  return true;
}

bool readNumber(const nlohmann::json& j, const char* key, float& out, float lo, float hi, std::string& error) {
  if (!j.contains(key)) return true;
  const auto& v = j.at(key);
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
    error = std::string("\"") + key + "\" must be a number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  out = v.get<float>();
  return true;
}

}  // namespace

bool parseSynthVoice(const nlohmann::json& jv, SynthVoice& v, std::string& error) {
  if (!jv.is_object()) {
    error = "a voice must be an object";
    return false;
  }
  std::string w = jv.value("wave", std::string("sine"));
  static const std::pair<const char*, SynthVoice::Wave> kWaves[] = {
      {"sine", SynthVoice::Wave::Sine}, {"square", SynthVoice::Wave::Square},
      {"triangle", SynthVoice::Wave::Triangle}, {"saw", SynthVoice::Wave::Saw},
      {"noise", SynthVoice::Wave::Noise}};
  bool known = false;
  for (auto& [name, kind] : kWaves)
    if (w == name) {
      v.wave = kind;
      known = true;
    }
  if (!known) {
    error = "unknown wave \"" + w + "\"";
    return false;
  }
  // Goes through a float to share readNumber's range check and is truncated afterwards, so 2.7
  // becomes 2.
  float repeat = float(v.repeat);
  if (!readList(jv, "freq", v.freq, error, true) || !readList(jv, "harmonics", v.harmonics, error, false) ||
      !readList(jv, "lowpass", v.lowpass, error, true) || !readList(jv, "highpass", v.highpass, error, true) ||
      !readNumber(jv, "start", v.start, 0, 10, error) || !readNumber(jv, "length", v.length, 0.001f, 10, error) ||
      !readNumber(jv, "attack", v.attack, 0, 10, error) || !readNumber(jv, "decay", v.decay, 0, 10, error) ||
      !readNumber(jv, "release", v.release, 0, 10, error) || !readNumber(jv, "volume", v.volume, 0, 4, error) ||
      !readNumber(jv, "vibratoRate", v.vibratoRate, 0, 200, error) ||
      !readNumber(jv, "vibratoDepth", v.vibratoDepth, 0, 24, error) ||
      !readNumber(jv, "repeat", repeat, 1, 200, error) || !readNumber(jv, "every", v.every, 0, 10, error) ||
      !readNumber(jv, "jitter", v.jitter, 0, 10, error))
    return false;
  v.repeat = int(repeat);
  return true;
}

std::optional<SynthRecipe> parseSynthRecipe(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a clip must be an object";
    return std::nullopt;
  }
  SynthRecipe r;
  if (!readNumber(j, "peak", r.peak, 0.01f, 1.f, error)) return std::nullopt;
  if (!j.contains("voices") || !j.at("voices").is_array() || j.at("voices").empty()) {
    error = "\"voices\" must be a non-empty list";
    return std::nullopt;
  }
  for (const auto& jv : j.at("voices")) {
    SynthVoice v;
    if (!parseSynthVoice(jv, v, error)) return std::nullopt;
    // The last repeat sets the end: start 1, 5 repeats every 2 s, jitter 0.5 and length 1 make 1 +
    // 8 + 0.5 + 1 = 10.5 s, which is refused.
    if (v.start + float(v.repeat - 1) * v.every + v.jitter + v.length > kMaxClipSeconds) {
      error = "a voice runs past " + std::to_string(int(kMaxClipSeconds)) + " seconds";
      return std::nullopt;
    }
    r.voices.push_back(std::move(v));
  }
  return r;
}

}  // namespace engine
