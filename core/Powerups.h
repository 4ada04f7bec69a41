/*
 * Numbers the power-ups; 0 stands for having none.
 */
#pragma once

enum class Powerups : int {
  NONE = 0,
  FIRE = 1,
  GROW = 2,
  WATER = 3,
  TRIPLE = 4,
};
