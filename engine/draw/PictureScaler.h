#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/PixelBox.h"

struct SDL_Surface;

namespace engine {

// Scales the picture into a box of the window by area: each window pixel is the average of the
// picture pixels it covers. The weights are worked out once for a size, and a window pixel
// depends only on the picture, so scaling parts of it at different times leaves no seams.
class PictureScaler {
 public:
  // The picture's pixels (width x height) fill `box` of the window.
  void setSizes(int pictureWidth, int pictureHeight, const PixelBox& box);
  // The window pixels that show the picture's `changed` pixels, within the box.
  PixelBox windowPixelsOf(const PixelBox& changed) const;
  // Writes those window pixels from a RGBA32 picture into a 32-bit window surface.
  void scale(const SDL_Surface& picture, SDL_Surface& window, const PixelBox& windowPixels) const;

 private:
  struct Tap {
    int from;       // the first picture pixel this window pixel covers
    int count;      // how many
    uint16_t w[4];  // their weights, in 256ths
  };
  static std::vector<Tap> taps(int pictureSize, int windowSize);

  int pw_ = 0, ph_ = 0;
  PixelBox box_;
  std::vector<Tap> columns_, rows_;
};

}  // namespace engine
