/*
 * Paints a pack's levels as one chart on an SDL surface in memory and saves it as a PNG, so no
 * window is needed. Levels stand at even distances in the order given, and two vertical scales
 * share the plot: shares from 0 to 1 at the left, shots at the right. Every shape overwrites what
 * lies below it, so the painting order matters: grid, band, curves, markers, then axes.
 */
#include "app/pellaro/PackPlot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/FontCache.h"

namespace {

constexpr int kWidth = 1400, kHeight = 760;
constexpr int kLeft = 70, kRight = 80, kTop = 60, kBottom = 70;  // margins around the chart

struct Rgb {
  Uint8 r, g, b;
};
constexpr Rgb kInk{40, 40, 48}, kGrid{225, 225, 232}, kBand{190, 210, 245}, kWin{30, 80, 200},
    kTwo{60, 160, 90}, kThree{230, 140, 20}, kShots{150, 60, 150};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Borrows the surface without freeing it, so the surface must outlive the canvas.
class Canvas {
 public:
  explicit Canvas(SDL_Surface* s) : s_(s) {}
  void rect(int x, int y, int w, int h, Rgb c) {
    SDL_Rect r{x, y, w, h};
    // SDL clips the fill to the surface, so a shape may reach over the edge.
    SDL_FillRect(s_, &r, SDL_MapRGB(s_->format, c.r, c.g, c.b));
  }
  // A line `width` pixels thick, as a run of small squares.
  void line(double x0, double y0, double x1, double y1, Rgb c, int width = 2) {
    // One step per pixel of the longer axis leaves no gaps; at least one step avoids dividing by
    // zero when both ends coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      rect(static_cast<int>(std::lround(x0 + (x1 - x0) * t)) - width / 2,
           static_cast<int>(std::lround(y0 + (y1 - y0) * t)) - width / 2, width, width, c);
    }
  }
  // Text with its left edge at x (or its right edge, or centred) and its top at y.
  void text(TTF_Font* font, const std::string& s, int x, int y, Rgb c, int align = -1) {
    // Without a font the chart is still drawn, only unlabelled.
    if (!font || s.empty()) return;
    Surface t(TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{c.r, c.g, c.b, 255}), SDL_FreeSurface);
    if (!t) return;
    SDL_Rect r{align < 0 ? x : align > 0 ? x - t->w : x - t->w / 2, y, t->w, t->h};
    SDL_BlitSurface(t.get(), nullptr, s_, &r);
  }

 private:
  SDL_Surface* s_;
};

}  // namespace

bool drawPackPlot(const std::vector<PackPoint>& points, const std::filesystem::path& file, std::string& error) {
  if (points.empty()) {
    error = "no level to draw";
    return false;
  }
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  engine::FontCache fonts;
  TTF_Font* small = fonts.font(14);
  TTF_Font* title = fonts.font(20, true);
  Canvas c(surface.get());
  // A new surface is fully transparent; this fill makes the background opaque.
  c.rect(0, 0, kWidth, kHeight, {255, 255, 255});

  const int w = kWidth - kLeft - kRight, h = kHeight - kTop - kBottom;
  const std::size_t n = points.size();
  // A lone level sits in the middle, as n - 1 would be zero. With 11 levels the 1250 pixels give
  // columns 125 apart, from 70 to 1320.
  auto x = [&](std::size_t i) { return kLeft + (n == 1 ? w / 2.0 : w * static_cast<double>(i) / (n - 1)); };
  auto y = [&](double share) { return kTop + h * (1 - std::clamp(share, 0.0, 1.0)); };
  // Starting at 1 keeps the scale above zero when no level was won (shotsToWin is -1).
  double mostShots = 1;
  for (const PackPoint& p : points) mostShots = std::max(mostShots, p.shotsToWin);
  // Rounded up to a full ten: 23 becomes 30, and no wins at all gives 10.
  mostShots = std::ceil(mostShots / 10) * 10;
  auto yShots = [&](double shots) { return kTop + h * (1 - shots / mostShots); };

  for (int k = 0; k <= 10; ++k) {
    const double share = k / 10.0;
    c.rect(kLeft, static_cast<int>(y(share)), w, 1, kGrid);
    char label[8];
    std::snprintf(label, sizeof label, "%.1f", share);
    c.text(small, label, kLeft - 8, static_cast<int>(y(share)) - 8, kInk, 1);
    c.text(small, std::to_string(static_cast<int>(mostShots * share)), kLeft + w + 8, static_cast<int>(y(share)) - 8,
           kShots);
  }
  // A label under every level while they fit, else under every fifth or tenth.
  const std::size_t every = n <= 30 ? 1 : n <= 60 ? 5 : 10;
  for (std::size_t i = 0; i < n; ++i)
    if (i % every == 0 || i + 1 == n) {
      c.rect(static_cast<int>(x(i)), kTop + h, 1, 6, kInk);
      c.text(small, points[i].label, static_cast<int>(x(i)), kTop + h + 8, kInk, 0);
    }

  // The band first, the curves over it.
  for (std::size_t i = 0; i < n; ++i) {
    // Each strip reaches halfway to its neighbours, so the strips join into one band; the outer
    // ones stop at their own column.
    const double left = i == 0 ? x(0) : (x(i - 1) + x(i)) / 2, right = i + 1 == n ? x(i) : (x(i) + x(i + 1)) / 2;
    const int top = static_cast<int>(y(points[i].high)), bottom = static_cast<int>(y(points[i].low));
    // At least one pixel each way, so a lone level or a band with low equal to high still shows.
    c.rect(static_cast<int>(left), top, std::max(1, static_cast<int>(right - left + 1)), std::max(1, bottom - top),
           kBand);
  }
  for (std::size_t i = 1; i < n; ++i) {
    const PackPoint &a = points[i - 1], &b = points[i];
    c.line(x(i - 1), y(a.twoStars), x(i), y(b.twoStars), kTwo, 2);
    c.line(x(i - 1), y(a.threeStars), x(i), y(b.threeStars), kThree, 2);
    // A level never won breaks the curve on both sides: 12, -1, 18 draws neither segment.
    if (a.shotsToWin >= 0 && b.shotsToWin >= 0)
      c.line(x(i - 1), yShots(a.shotsToWin), x(i), yShots(b.shotsToWin), kShots, 2);
    c.line(x(i - 1), y(a.winRate), x(i), y(b.winRate), kWin, 3);
  }
  // These markers also show a lone level, which has no segments.
  for (std::size_t i = 0; i < n; ++i) c.rect(static_cast<int>(x(i)) - 3, static_cast<int>(y(points[i].winRate)) - 3, 7, 7, kWin);

  c.rect(kLeft, kTop, 1, h, kInk);
  c.rect(kLeft, kTop + h, w, 1, kInk);
  c.rect(kLeft + w, kTop, 1, h, kShots);
  c.text(title, "Levels: win rate of the bot, stars and shots to win", kLeft, 18, kInk);
  struct Key {
    const char* what;
    Rgb colour;
  };
  int at = kLeft + 560;
  for (const Key& k : {Key{"win rate", kWin}, Key{"95% band", kBand}, Key{"2 stars", kTwo}, Key{"3 stars", kThree},
                       Key{"shots to win (median, right)", kShots}}) {
    // Entries start at fixed steps, 630, 750 up to 1110, whatever their text's width.
    c.rect(at, 26, 18, 10, k.colour);
    c.text(small, k.what, at + 24, 22, kInk);
    at += 120;
  }
  c.text(small, "level", kLeft + w / 2, kHeight - 28, kInk, 0);

  // A failure here isn't reported by itself; the save below then fails and gives the reason.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
    error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}
