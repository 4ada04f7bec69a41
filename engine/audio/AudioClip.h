#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A short sound in memory: mono 16-bit samples.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;
  float duration() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.f; }
};

}  // namespace engine
