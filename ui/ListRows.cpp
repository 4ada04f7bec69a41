#include "ui/ListRows.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

std::vector<engine::GameObject*> ListRows::show(engine::Engine& engine, std::size_t count) {
  std::vector<engine::GameObject*> shown;
  if (!list) return shown;
  while (rows_.size() < count) {
    engine::GameObject* row = engine.instantiate(templatePath, &list->transform());
    if (!row) {
      spdlog::error("no row template '{}'", templatePath);
      break;
    }
    // Rows are told apart by their table row: "WorkItem0", "WorkItem1" …
    row->setName(row->name() + std::to_string(rows_.size()));
    if (auto* rect = row->getComponent<engine::RectTransform>())
      rect->setAnchoredPosition(first - engine::Vec2{0, pitch * static_cast<float>(rows_.size())});
    rows_.push_back(row);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i]->setActive(i < count);
    if (i < count) shown.push_back(rows_[i]);
  }
  return shown;
}
