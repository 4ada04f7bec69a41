#pragma once

// Lowers an element on very tall screens, where it would sit under a notch or status bar.
struct NotchOffset {
  static constexpr float Lowering = 200.f;

  // The change of the element's local y for a screen of this size: -200 when height / width,
  // rounded to two decimals, is above 2.0; otherwise 0.
  static float offsetFor(int screenWidth, int screenHeight);
};
