/*
 * Fills the pre-level popup each time it is enabled and returns the game to the map state when it
 * is disabled. Title, cub count and icon are set in onEnable from the level that LevelData holds
 * open; the stars wait for OnAnimationFinished, so they appear only once the popup has opened.
 */
#include "flow/MenuPlay.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/GameStatus.h"
#include "core/Names.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "field/LevelData.h"
#include "flow/PopupFlow.h"
#include "ui/GuidanceMasks.h"

void MenuPlay::onEnable() {
  // The same popup serves level after level: without this, the last level's stars would show
  // during the opening.
  for (engine::GameObject* s : parts.stars)
    if (s) s->setActive(false);
  engine::Engine& e = engine();
  LevelData& level = LevelData::of(e);
  const int open = level.OpenLevel();
  if (parts.title) parts.title->text = popupFlow::uiText(e, 41) + std::to_string(Player::of(e).numberOf(open));
  const bool cubs = level.GetTargetOnLevel(open) == TargetType::RescuePets;
  if (cubs && !parts.label) spdlog::info("MenuPlayErr_{}", gameObject().name());
  // A level read for a menu knows its mode but not yet its cubs: the count only for the level on
  // the field, else none rather than another level's or 0/0.
  if (parts.label)
    parts.label->text = cubs && open == popupFlow::playedLevel(e) && level.GetTotalTargetCount() > 0
                            ? std::to_string(level.GetTargetCount()) + "/" + std::to_string(level.GetTotalTargetCount())
                            : std::string();
  // The icon follows the text, so it never stands beside an empty count.
  if (parts.targetIcon) parts.targetIcon->setActive(parts.label && !parts.label->text.empty());
  newcomerGuide::levelMenuShown(e);
}

void MenuPlay::onDisable() { setGameStatus(engine(), GameState::Map); }

void MenuPlay::OnAnimationFinished() {
  const int level = LevelData::of(engine()).OpenLevel();
  const int stars = engine().prefs().getInt(fmt::format(names::prefs::kLevelStarsFormat, level));
  // With 2 stars stored, slots 0 and 1 light up and slot 2 goes dark.
  for (int i = 0; i < static_cast<int>(parts.stars.size()); ++i)
    if (parts.stars[i]) parts.stars[i]->setActive(i < stars);
}
