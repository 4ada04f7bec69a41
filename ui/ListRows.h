#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The rows of a list window, one per row of a table: rows made earlier are reused, missing
// ones are copied from the row template under `list`, placed top down from `first` in steps
// of `pitch` and named after the template with their row number ("WorkItem0"); rows beyond
// the table are hidden.
struct ListRows {
  std::string templatePath;
  engine::GameObject* list = nullptr;
  engine::Vec2 first{};
  float pitch = 0;

  // The first `count` rows, shown, in table order.
  std::vector<engine::GameObject*> show(engine::Engine& engine, std::size_t count);

 private:
  std::vector<engine::GameObject*> rows_;
};
