#pragma once

// Bubble colours. ItemColor{} (0) is "no colour"; `random` takes one of the level's colours
// when the bubble is created.
enum class ItemColor : int {
  BLUE = 1,
  GREEN = 2,
  RED = 3,
  VIOLET = 4,
  YELLOW = 5,
  ORANGE = 6,
  random = 7,
  Unbreakable = 8,
};
