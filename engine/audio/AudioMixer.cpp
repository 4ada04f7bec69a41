/*
 * Keeps named decibel levels within a fixed range and turns them into linear factors that a source
 * multiplies into its volume.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Service.h"

namespace engine {

AudioMixer& AudioMixer::of(Engine& engine) { return service<AudioMixer>(engine); }

bool AudioMixer::setFloat(const std::string& name, float db) {
  if (std::isnan(db)) return false;
  params_[name] = std::clamp(db, -80.f, 20.f);
  return true;
}

bool AudioMixer::getFloat(std::string_view name, float& db) const {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  db = it->second;
  return true;
}

float AudioMixer::gain(std::string_view name) const {
  float db = 0;
  if (name.empty() || !getFloat(name, db)) return 1;
  if (db <= -80) return 0;
  // An amplitude ratio: +20 dB gives 10 and -20 dB gives 0.1.
  return std::pow(10.f, db / 20.f);
}

}  // namespace engine
