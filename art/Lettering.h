#pragma once
#include <string>
#include <vector>

#include "art/Raster.h"

namespace engine {
class FontCache;
}

namespace art {

// A line of text as coverage (0..1 a pixel) in the UI's font; empty when no font is there.
struct Coverage {
  int width = 0, height = 0;
  std::vector<float> alpha;
  float at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.f : alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
};
Coverage letters(engine::FontCache& fonts, const std::string& utf8, int pixelSize);

// Paints the text centred at `centre`: first a rim `outline` pixels wide in `edge`, then the
// letters in `face` (a paint, for gradients).
void stampLetters(Bitmap& b, const Coverage& text, Vec2 centre, float outline, Color edge, const Paint& face);

}  // namespace art
