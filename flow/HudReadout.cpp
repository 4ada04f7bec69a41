/*
 * Drives one label from live game state, chosen by the name of its object. The label and its
 * normal colour are taken once at the start, and each frame then writes the current value. Moves
 * take a path of their own, which adds the alert. A target read-out on a level without cubs sets
 * dispMsg instead, and that puts a single message strip on the root canvas.
 */
#include "flow/HudReadout.h"

#include <cmath>

#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "field/FieldSettings.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "flow/PlayerProgress.h"
#include "flow/PopupFlow.h"
#include "flow/SoundPlayer.h"

namespace {

constexpr engine::Color kAlert = engine::Color::rgb8(255, 60, 60);

// A whole number as a whole number (12.0 reads 12); moves never show below zero.
std::string plain(float v) {
  // So -1 reads 0, while 2.5 keeps its fraction and reads 2.500000.
  v = std::max(0.f, v);
  const float whole = std::floor(v);
  // The bound keeps huge and infinite values from the integer cast, which is undefined for a value
  // that does not fit.
  if (whole == v && whole < 1e9f) return std::to_string(static_cast<long long>(whole));
  return std::to_string(v);
}

}  // namespace

std::string HudReadout::GetPlus(int boostCount) { return boostCount >= 1 ? std::to_string(boostCount) : "+"; }

void HudReadout::start() {
  label = getComponent<engine::Text>();
  // Read before the first update can turn the label red, so that the alert can be undone.
  if (label) normal_ = label->color;
}

void HudReadout::update() {
  if (!label) return;
  engine::Engine& e = engine();
  const std::string& name = gameObject().name();
  if (name == "Moves") {
    showMoves();
  } else if (name == "Scores" || name == "Score") {
    label->text = std::to_string(LevelController::of(e).score);
  } else if (name == "Level") {
    // Past the last level file the same level is played on; the player sees the count go on.
    label->text = std::to_string(popupFlow::playedLevelNumber(e));
  } else if (name == "Target") {
    const LevelData& level = LevelData::of(e);
    if (level.IsTargetCubs())
      label->text = std::to_string(level.GetTargetCount()) + "/" + std::to_string(level.GetTotalTargetCount());
    else
      dispMsg = true;
  } else if (name == "Lifes") {
    label->text = std::to_string(PlayerProgress::of(e).Lifes);
  } else if (name == "Gems") {
    label->text = std::to_string(PlayerProgress::of(e).Gems);
  } else if (name == "PriceRefill") {
    // Without settings the label keeps the text it had.
    if (const FieldSettings* settings = FieldSettings::of(e).current) label->text = std::to_string(settings->CostIfRefill);
  } else if (name == "FailedExtraMoves") {
    if (const FieldSettings* settings = FieldSettings::of(e).current)
      label->text = "+" + std::to_string(settings->ExtraFailedMoves);
  }
  if (dispMsg) showDesignMessage();
}

void HudReadout::showMoves() {
  const float moves = LevelData::of(engine()).LimitAmount();
  label->text = plain(moves);
  // Exactly five moves already alert. The normal colour returns once more are left or the state is
  // no longer Playing.
  const bool alert = moves <= 5 && gameStatus(engine()) == GameState::Playing;
  label->color = alert ? kAlert : normal_;
  if (!alert) return;
  auto* pulse = getComponent<engine::Animator>();
  // A running pulse is left to finish, so the sound comes once per pulse and not on every frame;
  // if play() refuses the state there is no sound.
  if (pulse && !pulse->isPlaying() && pulse->play(alertState)) SoundPlayer::play(engine(), "alert");
}

// A level-design check: a strip across the middle of the screen.
void HudReadout::showDesignMessage() {
  // Once dispMsg is set, update() calls this every frame; message_ keeps it to one strip.
  if (message_) return;
  engine::Canvas* canvas = engine::Canvas::rootOf(gameObject());
  if (!canvas) return;
  const engine::Vec2 size = engine::Canvas::kReferenceSize;
  engine::Image& box = engine::addImage(canvas->gameObject(), "DesignCheck", "", {0, -10}, {size.x - 10, 30},
                                        engine::Color::rgb8(0, 0, 0, 180));
  box.raycastTarget = false;
  engine::addText(box.gameObject(), "Text", "Please add some cubs to the level!", 20, {0, 0}, {size.x - 10, 30});
  message_ = &box.gameObject();
}
