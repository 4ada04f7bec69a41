// The boost buttons' badges and the boost shop's showcase pictures.
#include <cmath>

#include "art/Lettering.h"
#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

constexpr Vec2 kC{64, 64};

// The rainbow bubble on a soft shadow.
void rainbowSphere(Bitmap& b, Vec2 c, float r) {
  fill(b, [=](Vec2 p) { return circle(p, c + Vec2{0, r * 0.06f}, r); }, rgb(60, 30, 90, 120));
  rainbowBall(b, c, r);
}

// "+5" in the UI's font, or a plain plus where no font is loaded (a gallery of names only).
void plusFive(Bitmap& b, engine::FontCache* fonts, Vec2 centre, int size, Color edge) {
  if (fonts) {
    Coverage text = letters(*fonts, "+5", size);
    if (text.width > 0) {
      stampLetters(b, text, centre, size / 10.f, edge, [](Vec2) { return Color::white(); });
      return;
    }
  }
  const float s = size * 0.4f;
  fill(b, [=](Vec2 p) { return unite(roundRect(p, centre, {s, s * 0.28f}, 3), roundRect(p, centre, {s * 0.28f, s}, 3)); },
       Color::white());
}

Bitmap movesBadge(engine::FontCache* fonts) {
  const Color base = rgb(60, 190, 90);
  Bitmap b = badge(base, [](Vec2 p) { return circle(p, kC, -1); });
  plusFive(b, fonts, kC + Vec2{0, 2}, 62, darken(base, 0.55f));
  return b;
}

Bitmap rainbowBadge() {
  Bitmap b = badge(rgb(150, 90, 230), [](Vec2 p) { return circle(p, kC, -1); });
  rainbowSphere(b, kC, 36);
  return b;
}

// Showcases: 300 x 200, the boost large on a soft glow.
constexpr Vec2 kShow{150, 100};

Bitmap showMoves(engine::FontCache* fonts) {
  Bitmap b(300, 200);
  glow(b, kShow, 100, rgb(120, 255, 150, 170));
  glossyBall(b, kShow + Vec2{-40, 8}, 56, rgb(38, 118, 250));
  glossyBall(b, kShow + Vec2{42, 22}, 44, rgb(236, 46, 52));
  plusFive(b, fonts, kShow + Vec2{0, 4}, 92, rgb(20, 90, 40));
  return b;
}

Bitmap showRainbow() {
  Bitmap b(300, 200);
  glow(b, kShow, 100, rgb(255, 220, 255, 190));
  rainbowSphere(b, kShow, 70);
  const Vec2 sparks[] = {{52, 40}, {250, 52}, {236, 160}, {70, 166}, {150, 14}};
  for (Vec2 s : sparks) fill(b, [=](Vec2 p) { return star(p, s, 13, 5, 4); }, rgb(255, 250, 200));
  return b;
}

// A dotted line that leaves the bottom, rebounds off the right wall and reaches a bubble.
Bitmap showAim() {
  Bitmap b(300, 200);
  glow(b, kShow, 100, rgb(255, 200, 120, 160));
  fill(b, [](Vec2 p) { return roundRect(p, {284, 100}, {6, 96}, 3); }, rgb(120, 80, 40, 200));
  const Vec2 from{110, 194}, wall{276, 96}, to{96, 34};
  auto dots = [&](Vec2 a, Vec2 z) {
    const int n = int((z - a).length() / 16);
    for (int i = 0; i <= n; ++i) {
      Vec2 d = Vec2::lerp(a, z, float(i) / float(std::max(1, n)));
      fill(b, [=](Vec2 p) { return circle(p, d, 5); }, rgb(255, 255, 255, 235), Box::around(d, 6));
    }
  };
  dots(from, wall);
  dots(wall, to);
  glossyBall(b, to + Vec2{-6, -2}, 26, rgb(158, 68, 222));
  fill(b, [=](Vec2 p) { return ring(p, to + Vec2{-6, -2}, 34, 4); }, rgb(255, 140, 40));
  return b;
}

}  // namespace

void addBoostPictures(std::vector<PictureDef>& out, engine::FontCache* fonts) {
  auto i128 = pictureInfo(128, 128);
  auto show = pictureInfo(300, 200);
  out.push_back({"boost_moves", i128, [fonts] { return movesBadge(fonts); }});
  out.push_back({"boost_rainbow", i128, rainbowBadge});
  out.push_back({"boost_show_moves", show, [fonts] { return showMoves(fonts); }});
  out.push_back({"boost_show_rainbow", show, showRainbow});
  out.push_back({"boost_show_aim", show, showAim});
}

}  // namespace art
