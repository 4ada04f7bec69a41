/*
 * Recomputes the fill from the score on every update and places the star markers again when the
 * third threshold changes. While that threshold is positive, a fill set by AddValue() or
 * ResetBar() lasts only until the next update().
 */
#include "flow/ProgressBarScript.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "field/LevelData.h"
#include "field/mainscript.h"

ProgressBarScript::Shared& ProgressBarScript::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void ProgressBarScript::start() {
  of(engine()).Instance = this;
  // Read before UpdateDisplay(0) empties the bar; the other way round the full value would be 0.
  if (parts.fill) maxWidth = parts.fill->fillAmount();
  UpdateDisplay(0);
  PrepareStars();
}

void ProgressBarScript::onDestroy() {
  if (Shared& shared = of(engine()); shared.Instance == this) shared.Instance = nullptr;
}

void ProgressBarScript::UpdateDisplay(float x) {
  if (parts.fill) parts.fill->setFillAmount(std::min(maxWidth * x, maxWidth));
}

void ProgressBarScript::AddValue(float x) {
  // Dividing by maxWidth turns the fill back into a share: fill 0.4 of 0.8 is 0.5, and adding 0.1
  // shows 0.6 of the bar.
  if (parts.fill && maxWidth > 0) UpdateDisplay(parts.fill->fillAmount() / maxWidth + x);
}

bool ProgressBarScript::IsFull() {
  if (!parts.fill || parts.fill->fillAmount() < maxWidth) return false;
  ResetBar();
  return true;
}

void ProgressBarScript::PrepareStars() {
  const LevelData& level = LevelData::of(engine());
  // Noted before the early return, so a missing bar is not tried again each frame.
  preparedFor_ = level.star3;
  auto* bar = getComponent<engine::RectTransform>();
  if (!bar || level.star3 <= 0) return;
  const float w = bar->size().x;
  auto place = [w](engine::RectTransform* star, int percent) {
    if (!star) return;
    const engine::Vec2 at = star->anchoredPosition();
    // Half the width is taken off to count from the middle: at width 400, 25 percent lands at
    // -100.
    star->setAnchoredPosition({w * float(percent) / 100.f - w / 2, at.y});
  };
  place(parts.star1, level.star1 * 100 / level.star3);
  place(parts.star2, level.star2 * 100 / level.star3);
}

void ProgressBarScript::update() {
  const LevelData& level = LevelData::of(engine());
  if (level.star3 != preparedFor_) PrepareStars();
  if (level.star3 > 0) UpdateDisplay(float(mainscript::of(engine()).score) / float(level.star3));
}
