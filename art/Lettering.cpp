/*
 * Turns a line of text into an alpha map and paints that into a bitmap as rimmed lettering.
 * letters comes first, since stampLetters reads its coverage; when there is no font, no text or a
 * failed rendering, the width stays 0 and stampLetters paints nothing.
 */
#include "art/Lettering.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/FontCache.h"

namespace art {

Coverage letters(engine::FontCache& fonts, const std::string& utf8, int pixelSize) {
  Coverage out;
  TTF_Font* font = fonts.font(pixelSize, true);
  if (!font || utf8.empty()) return out;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return out;
  // This format puts the bytes in R, G, B, A order on any platform, which is what makes row[x * 4
  // + 3] the alpha.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!s) return out;
  out.width = s->w;
  out.height = s->h;
  out.alpha.resize(std::size_t(s->w) * std::size_t(s->h));
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch because a surface may pad them beyond width * 4 bytes.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) out.alpha[std::size_t(y) * std::size_t(s->w) + std::size_t(x)] = row[x * 4 + 3] / 255.f;
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return out;
}

void stampLetters(Bitmap& b, const Coverage& text, Vec2 centre, float outline, Color edge, const Paint& face) {
  if (text.width == 0) return;
  const int x0 = int(std::lround(centre.x - text.width / 2.f)), y0 = int(std::lround(centre.y - text.height / 2.f));
  const int r = int(std::ceil(outline));
  // The whole rim is painted before any face, so one letter's rim can't cover its neighbour.
  for (int y = -r; y < text.height + r; ++y)
    for (int x = -r; x < text.width + r; ++x) {
      // The rim: the strongest coverage within the outline's reach.
      float rim = 0;
      for (int dy = -r; dy <= r && rim < 1; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (float(dx * dx + dy * dy) <= outline * outline) rim = std::max(rim, text.at(x + dx, y + dy));
      if (rim > 0) b.blendPixel(x0 + x, y0 + y, alpha(edge, edge.a * rim));
    }
  for (int y = 0; y < text.height; ++y)
    for (int x = 0; x < text.width; ++x)
      if (float a = text.at(x, y); a > 0) {
        const Color c = face(Vec2{float(x0 + x), float(y0 + y)});
        b.blendPixel(x0 + x, y0 + y, alpha(c, c.a * a));
      }
}

}  // namespace art
