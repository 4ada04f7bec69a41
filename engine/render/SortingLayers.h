#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Engine;

// The sorting layers, back to front. The game sets its own list; until then
// "Background", "Default", "Foreground", "UI". An unknown name sorts as "Default".
class SortingLayers : public Component {
 public:
  static SortingLayers& of(Engine& engine);

  void set(std::vector<std::string> backToFront);
  const std::vector<std::string>& names() const { return names_; }
  int index(std::string_view name);

 private:
  std::vector<std::string> names_{"Background", "Default", "Foreground", "UI"};
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
