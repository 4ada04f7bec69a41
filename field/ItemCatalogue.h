#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "field/ItemKind.h"

namespace engine {
class Resources;
}

// The catalogue file, or the catalogue part of it, is unusable; the text names the file and entry.
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the bubble catalogue: {"items": [ {entry 0}, {entry 1}, ... ]}. Entry 0 is the empty
// cell. Names of colours, types, power-ups and decoration modes are the enumerators' own names.
std::vector<ItemKind> parseItemCatalogue(const nlohmann::json& doc, const std::string& origin);
std::vector<ItemKind> loadItemCatalogue(const engine::Resources& resources, const std::string& path);

// The catalogue's names of colours and power-ups ("RED", "FIRE"), for other scene data.
std::optional<ItemColor> colorNamed(std::string_view name);
std::optional<Powerups> powerupNamed(std::string_view name);
