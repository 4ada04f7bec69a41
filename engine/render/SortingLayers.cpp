/*
 * Turns sorting layer names into back-to-front positions, in a component the engine's service
 * object holds and makes on first request.
 */
#include "engine/render/SortingLayers.h"

#include <spdlog/spdlog.h>

#include "engine/render/Service.h"

namespace engine {

SortingLayers& SortingLayers::of(Engine& engine) { return service<SortingLayers>(engine); }

void SortingLayers::set(std::vector<std::string> backToFront) {
  names_ = std::move(backToFront);
  // A name reported against the old list may warn again under the new one.
  reported_.clear();
}

int SortingLayers::index(std::string_view name) {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return int(i);
  if (reported_.insert(std::string(name)).second)
    spdlog::warn("unknown sorting layer '{}', drawn as \"Default\"", name);
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == "Default") return int(i);
  return 0;
}

}  // namespace engine
