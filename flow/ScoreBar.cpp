/*
 * Sets the fill to the score's share of the third star's threshold on each update, and puts two
 * star markers at their shares of the bar's width. The markers are placed at start and again when
 * that threshold changes.
 */
#include "flow/ScoreBar.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "field/LevelController.h"
#include "field/LevelData.h"

ScoreBar::Shared& ScoreBar::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void ScoreBar::start() {
  of(engine()).current = this;
  // Read before the bar is emptied on the next line; afterwards it would be 0 and the bar could
  // never fill.
  if (parts.fill) maxWidth = parts.fill->fillAmount();
  UpdateDisplay(0);
  PrepareStars();
}

void ScoreBar::onDestroy() {
  // A newer bar that has registered itself since stays registered.
  if (Shared& shared = of(engine()); shared.current == this) shared.current = nullptr;
}

void ScoreBar::UpdateDisplay(float x) {
  if (parts.fill) parts.fill->setFillAmount(std::min(maxWidth * x, maxWidth));
}

void ScoreBar::AddValue(float x) {
  // The fill is turned back into a share before adding: with maxWidth 0.8, a fill of 0.4 and x
  // 0.25, the share becomes 0.75 and the fill 0.6.
  if (parts.fill && maxWidth > 0) UpdateDisplay(parts.fill->fillAmount() / maxWidth + x);
}

bool ScoreBar::IsFull() {
  if (!parts.fill || parts.fill->fillAmount() < maxWidth) return false;
  ResetBar();
  return true;
}

void ScoreBar::PrepareStars() {
  const LevelData& level = LevelData::of(engine());
  preparedFor_ = level.star3;
  auto* bar = getComponent<engine::RectTransform>();
  if (!bar || level.star3 <= 0) return;
  const float w = bar->size().x;
  auto place = [w](engine::RectTransform* star, int percent) {
    if (!star) return;
    const engine::Vec2 at = star->anchoredPosition();
    // Positions count from the bar's middle: 25 percent of a width of 400 gives 100 - 200 = -100.
    star->setAnchoredPosition({w * float(percent) / 100.f - w / 2, at.y});
  };
  // Integer division drops the fraction: 500 of 3000 is placed at 16 percent.
  place(parts.star1, level.star1 * 100 / level.star3);
  place(parts.star2, level.star2 * 100 / level.star3);
}

void ScoreBar::update() {
  const LevelData& level = LevelData::of(engine());
  if (level.star3 != preparedFor_) PrepareStars();
  if (level.star3 > 0) UpdateDisplay(float(LevelController::of(engine()).score) / float(level.star3));
}
