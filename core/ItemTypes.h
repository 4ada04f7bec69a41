#pragma once

enum class ItemTypes : int {
  Simple = 0,
  Rotation = 1,
  Cub = 2,
  Extra = 3,  // carries a power-up
  Breakable = 4,
  redPack = 5,
};
