#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class ScrollView;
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
  // The list's scroll view, when it has one (scrolledList): told the rows' height on each show.
  engine::ScrollView* scroll = nullptr;

  // The first `count` rows, shown, in table order.
  std::vector<engine::GameObject*> show(engine::Engine& engine, std::size_t count);

 private:
  std::vector<engine::GameObject*> rows_;
};

// A list that scrolls, `size` at `at` in `parent`: a viewport ("ListView", a clear picture that
// takes the drags) with its thumb, and over it the content ("List") that holds the rows.
engine::ScrollView& scrolledList(engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size);
// The same, with `rows` filling its content.
engine::GameObject& scrolledList(engine::GameObject& parent, ListRows& rows, engine::Vec2 at, engine::Vec2 size);
