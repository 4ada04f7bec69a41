// Pictures of the timed bonus: the big tap button, the pointing hand over it and the burst of
// a strike on the tap bar.
#include <cmath>

#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

// A round glossy button with rings spreading from its centre, the place to tap.
Bitmap tapButton() {
  const int s = 256;
  Bitmap b(s, s);
  const Vec2 c{128, 128};
  glow(b, c, 126, rgb(255, 200, 80));
  fill(b, [=](Vec2 p) { return circle(p, c + Vec2{0, 6}, 100); }, rgb(150, 40, 20, 220));
  fill(b, [=](Vec2 p) { return circle(p, c, 100); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 190, 90)}, {0.55f, rgb(250, 110, 40)}, {1, rgb(210, 50, 30)}}, p.y / 256);
  });
  for (int i = 0; i < 3; ++i) {
    const float r = 30.f + i * 22.f;
    fill(b, [=](Vec2 p) { return ring(p, c, r, 4); }, alpha(Color::white(), 0.55f - i * 0.15f));
  }
  fill(b, [=](Vec2 p) { return circle(p, c, 14); }, Color::white());
  gloss(b, c, 100, 0.8f);
  return b;
}

// A white hand pointing down with its index finger, outlined in the ink of the panels.
float hand(Vec2 p) {
  float palm = roundRect(p, {64, 86}, {26, 24}, 12);
  float finger = capsule(p, {52, 22}, {52, 70}, 9);
  float knuckles = unite(capsule(p, {68, 56}, {68, 70}, 8), capsule(p, {82, 60}, {82, 74}, 7.5f));
  float thumb = capsule(p, {38, 80}, {30, 64}, 7);
  return unite(unite(palm, finger), unite(knuckles, thumb));
}

Bitmap pointingHand() {
  Bitmap b(128, 128);
  fill(b, [](Vec2 p) { return hand(p) - 4; }, rgb(104, 58, 24));
  fill(b, hand, [](Vec2 p) { return gradient({{0, Color::white()}, {1, rgb(255, 225, 200)}}, p.y / 128); });
  return b;
}

// A gold eight-point burst with a bright core, shown where a strike lands on the bar.
Bitmap strikeBurst() {
  Bitmap b(128, 128);
  const Vec2 c{64, 64};
  glow(b, c, 62, rgb(255, 236, 150));
  fill(b, [=](Vec2 p) { return star(p, c, 58, 26, 8, 22.5f); }, [=](Vec2 p) {
    Vec2 d = p - c;
    return mix(rgb(255, 250, 210), rgb(255, 170, 30), std::sqrt(d.x * d.x + d.y * d.y) / 58.f);
  });
  fill(b, [=](Vec2 p) { return star(p, c, 24, 10, 4); }, Color::white());
  return b;
}

}  // namespace

void addBonusPictures(std::vector<PictureDef>& out) {
  out.push_back({"bonus_tap", pictureInfo(256, 256), tapButton});
  out.push_back({"bonus_hand", pictureInfo(128, 128), pointingHand});
  out.push_back({"bonus_strike", pictureInfo(128, 128), strikeBurst});
}

}  // namespace art
