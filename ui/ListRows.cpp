/*
 * Builds a scrolling list and fills it from a pool of row objects. scrolledList makes the
 * viewport, thumb and content, and its second overload links them to a ListRows, whose show then
 * creates, places and toggles the rows. The template path, first position and pitch must be set
 * before show first makes rows.
 */
#include "ui/ListRows.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"

engine::ScrollView& scrolledList(engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size) {
  engine::Image& viewport = engine::addImage(parent, "ListView", "", at, size, engine::Color::clear());
  // The content is the viewport's sibling under the same parent, not its child.
  engine::GameObject& list = engine::createUiObject(parent, "List", at, size);
  auto& view = viewport.gameObject().addComponent<engine::ScrollView>();
  view.content = list.getComponent<engine::RectTransform>();
  engine::Image& thumb = engine::addImage(viewport.gameObject(), "Bar", "", {size.x / 2 + 10, 0}, {8, size.y},
                                          engine::Color::rgb8(120, 100, 160, 170));
  thumb.raycastTarget = false;
  view.bar = &thumb;
  return view;
}

engine::GameObject& scrolledList(engine::GameObject& parent, ListRows& rows, engine::Vec2 at, engine::Vec2 size) {
  engine::ScrollView& view = scrolledList(parent, at, size);
  rows.list = &view.content->gameObject();
  rows.scroll = &view;
  return *rows.list;
}

std::vector<engine::GameObject*> ListRows::show(engine::Engine& engine, std::size_t count) {
  std::vector<engine::GameObject*> shown;
  if (!list) return shown;
  // The pool only grows: asking for 5 rows, then 3, hides two, and asking for 5 again makes none.
  while (rows_.size() < count) {
    engine::GameObject* row = engine.instantiate(templatePath, &list->transform());
    if (!row) {
      spdlog::error("no row template '{}'", templatePath);
      // Without this the loop would never end, as the pool stays too short. The result then holds
      // fewer than count rows.
      break;
    }
    // Rows are told apart by their table row: "WorkItem0", "WorkItem1" …
    row->setName(row->name() + std::to_string(rows_.size()));
    // A row is placed once, when made: with first.y 240 and pitch 120, row 2 sits at y 0.
    if (auto* rect = row->getComponent<engine::RectTransform>())
      rect->setAnchoredPosition(first - engine::Vec2{0, pitch * static_cast<float>(rows_.size())});
    rows_.push_back(row);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i]->setActive(i < count);
    if (i < count) shown.push_back(rows_[i]);
  }
  if (scroll) {
    // From the viewport's top edge to the last row's foot.
    const float top = list->getComponent<engine::RectTransform>()->size().y / 2;
    // With a list 600 high, first.y 240 and pitch 120, the gap above the first row is 300 - 300 =
    // 0, so 7 rows give a height of 840.
    scroll->setContentHeight(top - (first.y + pitch / 2) + pitch * static_cast<float>(shown.size()));
  }
  return shown;
}
