/*
 * Shrinks or stretches a picture into a window box with weights prepared per column and per row.
 * setSizes() builds these tables and must come before scale(), which combines one column entry and
 * one row entry for each window pixel. windowPixelsOf() turns a changed part of the picture into
 * the window part to pass to scale().
 */
#include "engine/draw/PictureScaler.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// For 720 picture pixels on 450 window pixels the span is 1.6. Window pixel 0 covers 0 to 1.6 and
// gets weights 160 and 96; pixel 1 covers 1.6 to 3.2 and gets 64, 160 and 32.
std::vector<PictureScaler::Tap> PictureScaler::taps(int pictureSize, int windowSize) {
  std::vector<Tap> out(std::size_t(std::max(0, windowSize)));
  if (pictureSize <= 0 || windowSize <= 0) return out;
  const double span = double(pictureSize) / windowSize;  // picture pixels under one window pixel
  for (int d = 0; d < windowSize; ++d) {
    const double a = d * span, b = std::min(double(pictureSize), (d + 1) * span);
    Tap& t = out[std::size_t(d)];
    t.from = std::min(pictureSize - 1, int(std::floor(a)));
    const int last = std::min(pictureSize - 1, std::max(t.from, int(std::ceil(b)) - 1));
    // A window pixel covers at most four picture pixels: a shrink to a quarter, at most.
    t.count = std::min(4, last - t.from + 1);
    int sum = 0, biggest = 0;
    for (int k = 0; k < t.count; ++k) {
      const double lo = std::max(a, double(t.from + k)), hi = std::min(b, double(t.from + k + 1));
      t.w[k] = uint16_t(std::lround(std::max(0.0, hi - lo) / (b - a) * 256));
      sum += t.w[k];
      if (t.w[k] > t.w[biggest]) biggest = k;
    }
    // Three equal parts round to 85 each, 255 in all; the first then becomes 86. Without this a
    // plain area would change its brightness.
    t.w[biggest] = uint16_t(t.w[biggest] + 256 - sum);  // the weights add up to one exactly
  }
  return out;
}

void PictureScaler::setSizes(int pw, int ph, const PixelBox& box) {
  // Unchanged sizes keep the tables, so repeated calls cost next to nothing.
  if (pw == pw_ && ph == ph_ && box == box_) return;
  pw_ = pw, ph_ = ph, box_ = box;
  columns_ = taps(pw, box.x1 - box.x0);
  rows_ = taps(ph, box.y1 - box.y0);
}

PixelBox PictureScaler::windowPixelsOf(const PixelBox& c) const {
  if (pw_ <= 0 || ph_ <= 0) return {};
  // At 450 window pixels for 720, changed columns 100 to 110 map to 62.5 and 68.75, which widen to
  // 61 and 70.
  const double kx = double(box_.x1 - box_.x0) / pw_, ky = double(box_.y1 - box_.y0) / ph_;
  // One window pixel more on each side: its area reaches into the changed pixels.
  PixelBox w{box_.x0 + int(std::floor(c.x0 * kx)) - 1, box_.y0 + int(std::floor(c.y0 * ky)) - 1,
             box_.x0 + int(std::ceil(c.x1 * kx)) + 1, box_.y0 + int(std::ceil(c.y1 * ky)) + 1};
  return {std::max(w.x0, box_.x0), std::max(w.y0, box_.y0), std::min(w.x1, box_.x1), std::min(w.y1, box_.y1)};
}

void PictureScaler::scale(const SDL_Surface& picture, SDL_Surface& window, const PixelBox& wp) const {
  // The tables fit only the sizes given to setSizes(). `wp` must also lie inside box_, because its
  // coordinates minus the box's corner index them.
  if (wp.empty() || window.format->BytesPerPixel != 4 || picture.w != pw_ || picture.h != ph_) return;
  const SDL_PixelFormat& f = *window.format;
  const auto* src = static_cast<const uint8_t*>(picture.pixels);
  const int srcPitch = picture.pitch;
  for (int y = wp.y0; y < wp.y1; ++y) {
    const Tap& row = rows_[std::size_t(y - box_.y0)];
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window.pixels) + std::ptrdiff_t(y) * window.pitch);
    for (int x = wp.x0; x < wp.x1; ++x) {
      const Tap& col = columns_[std::size_t(x - box_.x0)];
      uint32_t r = 0, g = 0, b = 0;
      for (int j = 0; j < row.count; ++j) {
        const uint8_t* line = src + std::ptrdiff_t(row.from + j) * srcPitch + std::ptrdiff_t(col.from) * 4;
        uint32_t lr = 0, lg = 0, lb = 0;
        for (int i = 0; i < col.count; ++i) {
          lr += line[i * 4] * uint32_t(col.w[i]);
          lg += line[i * 4 + 1] * uint32_t(col.w[i]);
          lb += line[i * 4 + 2] * uint32_t(col.w[i]);
        }
        // Both weights are 256ths, so the sums are in 65536ths. The largest, 255 * 65536 plus the
        // rounding half, still fits in 32 bits.
        r += lr * row.w[j], g += lg * row.w[j], b += lb * row.w[j];
      }
      constexpr uint32_t kHalf = 1u << 15;
      out[x] = ((r + kHalf) >> 16) << f.Rshift | ((g + kHalf) >> 16) << f.Gshift | ((b + kHalf) >> 16) << f.Bshift | f.Amask;
    }
  }
}

}  // namespace engine
