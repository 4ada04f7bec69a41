/*
 * Mirrors the tips window as child objects. Each frame update passes the time to the window, which
 * calls back the methods here to make, fill, move and hide the child with the same index.
 */
#include "ui/TipsPanel.h"

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void TipsPanel::update() { window.update(engine().time().deltaTime); }

void TipsPanel::tipCreated(std::size_t index) {
  engine::GameObject* item = engine().instantiate("Prefabs/commonTips", &transform());
  if (items_.size() <= index) items_.resize(index + 1, nullptr);
  // The slot is filled even if no object was made, so later indices still match; the other methods
  // skip a null entry.
  items_[index] = item;
}

void TipsPanel::tipShown(std::size_t index, const std::string& text) {
  engine::GameObject* item = index < items_.size() ? items_[index] : nullptr;
  if (!item) return;
  item->setActive(true);
  if (auto* tip = item->getComponent<TipItem>(); tip && tip->lbNews) tip->lbNews->text = text;
}

void TipsPanel::tipMoved(std::size_t index, float localY) {
  if (engine::GameObject* item = index < items_.size() ? items_[index] : nullptr)
    if (auto* rect = item->getComponent<engine::RectTransform>()) rect->setAnchoredPosition({0, localY});
}

void TipsPanel::tipHidden(std::size_t index) {
  if (engine::GameObject* item = index < items_.size() ? items_[index] : nullptr) item->setActive(false);
}
