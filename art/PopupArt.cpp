/*
 * Draws the popup title ribbon and the lettered tip banners, and lists them with their generators.
 * Each bitmap is built from back to front, and a banner without a font cache is returned before
 * the lettering step, as a blank strip of colour. The words are set at the largest size tried that
 * fits, so long and short phrases share one canvas size.
 */
#include <cmath>

#include "art/Lettering.h"
#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

// The title ribbon across a popup's top edge: a band with folded tails, nine-sliced between them.
Bitmap ribbon() {
  const int w = 480, h = 120;
  Bitmap b(w, h);
  const Color tail = rgb(170, 30, 40), band = rgb(236, 64, 56);
  // Both tails come from one set of corners, mirrored by side: they meet the band at x = 70 and x
  // = 410, and the notch tip lands at x = 22 and x = 458. The band spans 60 to 420 and is painted
  // later, so it covers the joins.
  for (float side : {-1.f, 1.f}) {
    const float x = side < 0 ? 0.f : float(w);
    const float in = side < 0 ? 70.f : w - 70.f;
    fill(b, [=](Vec2 p) { return polygon(p, {{x, 40}, {in, 40}, {in, 112}, {x, 112}, {x + side * -22, 76}}); },
         darken(tail, 0.1f));
    fill(b, [=](Vec2 p) { return polygon(p, {{in, 96}, {in + side * -18, 112}, {in, 112}}); }, darken(tail, 0.45f));
  }
  fill(b, [](Vec2 p) { return roundRect(p, {240, 58}, {180, 44}, 10); }, [=](Vec2 p) {
    return gradient({{0, lighten(band, 0.25f)}, {0.6f, band}, {1, darken(band, 0.2f)}}, (p.y - 14) / 88);
  });
  fill(b, [](Vec2 p) { return subtract(roundRect(p, {240, 58}, {176, 40}, 8), roundRect(p, {240, 58}, {172, 36}, 6)); },
       rgb(255, 220, 120, 170));
  fill(b, [](Vec2 p) { return roundRect(p, {240, 30}, {160, 8}, 8); }, alpha(Color::white(), 0.22f));
  return b;
}

// A tip banner: a wide ribbon of colour base with big lettering across it.
Bitmap letteredBanner(engine::FontCache* fonts, const std::string& text, Color base) {
  const int w = 600, h = 170;
  Bitmap b(w, h);
  fill(b, [](Vec2 p) { return roundRect(p, {300, 92}, {290, 70}, 36); }, darken(base, 0.55f));
  fill(b, [](Vec2 p) { return roundRect(p, {300, 85}, {290, 70}, 36); }, [=](Vec2 p) {
    return gradient({{0, lighten(base, 0.35f)}, {0.55f, base}, {1, darken(base, 0.2f)}}, (p.y - 15) / 140);
  });
  fill(b, [](Vec2 p) { return subtract(roundRect(p, {300, 85}, {282, 62}, 30), roundRect(p, {300, 85}, {276, 56}, 26)); },
       rgb(255, 255, 255, 110));
  fill(b, [](Vec2 p) { return roundRect(p, {300, 42}, {250, 12}, 12); }, alpha(Color::white(), 0.25f));
  if (!fonts) return b;
  Coverage letters_;
  // Stops at the first size no wider than 520 pixels. If none fits, the 36 pixel text is used even
  // though it is wider; an empty result has width 0 and ends the loop at once.
  for (int size = 84; size >= 36; size -= 4) {
    letters_ = letters(*fonts, text, size);
    if (letters_.width <= 520) break;
  }
  stampLetters(b, letters_, {300, 84}, 5, darken(base, 0.6f), [](Vec2 p) {
    return gradient({{0, rgb(255, 255, 240)}, {1, rgb(255, 226, 120)}}, (p.y - 40) / 90);
  });
  return b;
}

}  // namespace

void addPopupPictures(std::vector<PictureDef>& out, engine::FontCache* fonts) {
  // Borders of 90 keep the tails and folds, which end at x = 88 on the left, out of the part that
  // stretches.
  out.push_back({"ribbon", pictureInfo(480, 120, 100, {90, 0, 90, 0}), ribbon});
  struct Banner {
    const char* name;
    const char* text;
    Color base;
  };
  const Banner banners[] = {
      {"tips_level_cleared_en", "Level cleared!", rgb(70, 190, 70)},
      {"tips_level_cleared_pt", "Nível concluído!", rgb(70, 190, 70)},
      {"tips_out_of_moves_en", "Out of moves!", rgb(230, 70, 60)},
      {"tips_out_of_moves_pt", "Sem jogadas!", rgb(230, 70, 60)},
  };
  for (const Banner& banner : banners) {
    const std::string text = banner.text;
    const Color base = banner.base;
    out.push_back({banner.name, pictureInfo(600, 170), [fonts, text, base] { return letteredBanner(fonts, text, base); }});
  }
}

}  // namespace art
