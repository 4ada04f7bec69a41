#pragma once

// The level mode.
enum class TargetType : int {
  Top = 0,
  Round = 1,
  RescuePets = 2,
};

// The limit kind of a level; moves are the only one.
enum class LIMIT : int {
  MOVES = 0,
};
