/*
 * Decides whether a level of the list is open, and dresses its button once, at the start, from the
 * stored scores and stars. The number and the part pointers must therefore be set before start()
 * runs.
 */
#include "flow/Level.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Names.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "flow/PlayerProgress.h"

bool Level::unlocked() const { return isUnlocked(engine(), number); }

bool Level::isUnlocked(engine::Engine& engine, int number) {
  const engine::Prefs& prefs = engine.prefs();
  return number == 1 || prefs.getInt(names::prefs::kScorePrefix + std::to_string(number - 1)) >= 1 ||
         number <= Player::of(engine).showLevel;
}

void Level::start() {
  if (unlocked()) {
    if (lockimage) lockimage->setActive(false);
    if (label) label->text = std::to_string(number);
  }
  // The clamp keeps a stored value within the three stars; 2 lights the first two and leaves the
  // third off.
  const int stored = std::clamp(engine().prefs().getInt(fmt::format(names::prefs::kLevelStarsFormat, number)), 0, 3);
  for (int i = 0; i < 3; ++i)
    if (stars[static_cast<std::size_t>(i)]) stars[static_cast<std::size_t>(i)]->setActive(i < stored);
}

void Level::StartLevel() { PlayerProgress::of(engine()).OnLevelClicked(&gameObject(), number); }
