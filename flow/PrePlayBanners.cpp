#include "flow/PrePlayBanners.h"

#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/KindTips.h"
#include "flow/PopupFlow.h"

namespace {

constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideDistance = 900.f;  // canvas pixels: from beyond one edge to beyond the other

}  // namespace

void SlidingBanner::onEnable() { startRoutine(slide()); }

engine::Routine SlidingBanner::slide() {
  auto* rect = strip ? strip->gameObject().getComponent<engine::RectTransform>() : nullptr;
  auto place = [rect](float x) {
    if (rect) rect->setAnchoredPosition({x, rect->anchoredPosition().y});
  };
  auto move = [&](float from, float to, engine::Ease ease) -> engine::Routine {
    const double start = engine().time().time;
    for (;;) {
      const float t = std::min(1.f, static_cast<float>((engine().time().time - start) / kSlideSeconds));
      place(from + (to - from) * engine::evaluate(ease, t));
      if (t >= 1) co_return;
      co_await engine::nextFrame();
    }
  };
  co_await move(-kSlideDistance, 0, engine::Ease::OutCubic);
  co_await engine::waitSeconds(holdSeconds);
  co_await move(0, kSlideDistance, engine::Ease::InCubic);
  Stop();
}

void PreTutorial::onEnable() {
  popupFlow::sound(engine(), "swish", 0);
  if (Tips) Tips->text = popupFlow::uiText(engine(), 4);
  if (Title) Title->text = popupFlow::uiText(engine(), 41) + std::to_string(popupFlow::playedLevelNumber(engine()));
  if (Goal) Goal->text = levelGoalText(engine());
  SlidingBanner::onEnable();
}

void PreTutorial::Stop() {
  popupFlow::sound(engine(), "swish", 1);
  // The field may have begun play under the banner already (it scrolls in, then settles): a shot
  // in flight or a decided level must not be taken back to Playing.
  const GameState now = gameStatus(engine());
  if (now == GameState::PrePlayBanner || now == GameState::Playing) setGameStatus(engine(), GameState::Tutorial);
  gameObject().setActive(false);
}

void PreWinBanner::Stop() {
  setGameStatus(engine(), GameState::WinMenu);
  gameObject().setActive(false);
}
