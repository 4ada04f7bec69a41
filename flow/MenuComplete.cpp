/*
 * Clears the stars on enabling, and when the popup's animation has finished runs two routines side
 * by side, one lighting the earned stars and one counting the score up.
 */
#include "flow/MenuComplete.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "field/LevelController.h"
#include "flow/PopupFlow.h"

namespace {

constexpr int kScoreStep = 500;
constexpr double kStarSeconds = 0.5;

}  // namespace

void MenuComplete::onEnable() {
  for (engine::GameObject* s : stars)
    if (s) s->setActive(false);
}

void MenuComplete::OnAnimationFinished() {
  const LevelController::Shared& shared = LevelController::of(engine());
  startRoutine(showStars(shared.current ? shared.current->stars : 0));
  startRoutine(countScore(shared.score));
}

// The first star shows at once and without the sound; three stars come at about 0, 0.5 and 1
// second.
engine::Routine MenuComplete::showStars(int count) {
  count = std::min<int>(count, static_cast<int>(stars.size()));
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      co_await engine::waitSeconds(kStarSeconds);
      popupFlow::sound(engine(), "hit");
    }
    if (stars[static_cast<std::size_t>(i)]) stars[static_cast<std::size_t>(i)]->setActive(true);
  }
}

engine::Routine MenuComplete::countScore(int total) {
  for (int shown = 0;; shown += kScoreStep) {
    // Clamps the last step so that the loop ends on the exact total: 1200 shows 0, 500, 1000,
    // 1200, one a frame, and a total of 0 ends at once.
    if (shown >= total) shown = total;
    if (score) score->text = std::to_string(shown);
    if (shown == total) co_return;
    co_await engine::nextFrame();
  }
}
