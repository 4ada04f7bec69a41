/*
 * Names a state through a table indexed by its number, so the names must stay in the enum's order.
 */
#include "core/GameState.h"

#include <array>

std::string_view gameStateName(GameState state) {
  static constexpr std::array<std::string_view, 18> names = {
      "Loading",      "Map",       "PlayMenu",    "Playing",        "Highscore",   "OutOfMoves",
      "GameOver",     "PreFailed", "Pause",       "WinProccess",    "WinBanner",   "WinMenu",
      "WaitForPopup", "WaitAfterClose", "BlockedGame", "Tutorial", "PrePlayBanner", "WaitForTarget2"};
  auto index = static_cast<int>(state);
  // An enum can hold an unnamed number: 18 or -1 would index outside the table.
  if (index < 0 || index >= static_cast<int>(names.size())) return "Unknown";
  return names[static_cast<std::size_t>(index)];
}
