#pragma once
#include <string_view>

// The game's state, held by GameStateMachine; values are stored and compared as numbers.
enum class GameState : int {
  Loading = 0,
  Map = 1,
  PlayMenu = 2,
  Playing = 3,
  Highscore = 4,
  OutOfMoves = 5,
  GameOver = 6,
  PreFailed = 7,
  Pause = 8,
  WinProccess = 9,
  WinBanner = 10,
  WinMenu = 11,
  WaitForPopup = 12,
  WaitAfterClose = 13,
  BlockedGame = 14,
  Tutorial = 15,
  PrePlayBanner = 16,
  WaitForTarget2 = 17,
};

// The state's name as written above, for logs and summaries; "Unknown" for other values.
std::string_view gameStateName(GameState state);
