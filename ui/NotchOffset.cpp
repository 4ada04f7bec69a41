/*
 * Derives an element's vertical shift from the screen's proportions.
 */
#include "ui/NotchOffset.h"

#include <cmath>

float NotchOffset::offsetFor(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 0.f;
  // 1080 x 2340 gives 2.17 and so -200; 1080 x 2163 rounds to 2.0 and gives 0.
  double ratio = std::round(static_cast<double>(screenHeight) / screenWidth * 100.0) / 100.0;
  return ratio > 2.0 ? -Lowering : 0.f;
}
