#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

class Engine;

// Exposed mixer parameters: volumes in decibels by name ("soundVolume"). A source names the
// parameter of its group; 0 dB leaves it as it is, -80 dB silences it.
class AudioMixer : public Component {
 public:
  static AudioMixer& of(Engine& engine);

  // NaN is refused; values are kept within -80 … +20 dB.
  bool setFloat(const std::string& name, float decibels);
  // False (and value untouched) for a parameter never set.
  bool getFloat(std::string_view name, float& decibels) const;
  // The linear gain of a parameter (1 when it was never set).
  float gain(std::string_view name) const;

 private:
  std::map<std::string, float, std::less<>> params_;
};

}  // namespace engine
