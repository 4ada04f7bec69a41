// The newcomer packet's pictures: a gift packet bursting open with gold coins under rays of
// light, and the "NEW" tag on its corner.
#include <cmath>
#include <string>

#include "art/Lettering.h"
#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

// Gold rays fanning out from c, fading towards their tips.
void rays(Bitmap& b, Vec2 c, float length, int count) {
  fill(b, [=](Vec2 p) {
    const Vec2 d = p - c;
    const float ray = std::cos(std::atan2(d.y, d.x) * static_cast<float>(count));
    return ray > 0.6f ? d.length() - length : 1.f;
  }, [=](Vec2 p) {
    const float t = (p - c).length() / length;
    return alpha(mix(rgb(255, 250, 210), rgb(255, 190, 60), t), 0.8f * (1 - t));
  });
}

void goldCoin(Bitmap& b, Vec2 c, float r) {
  fill(b, [=](Vec2 p) { return circle(p, c + Vec2{0, 3}, r); }, rgb(170, 90, 10));
  fill(b, [=](Vec2 p) { return circle(p, c, r); }, [=](Vec2 p) {
    return gradient({{0, rgb(255, 244, 150)}, {0.5f, rgb(255, 204, 44)}, {1, rgb(224, 144, 20)}}, (p.y - c.y + r) / (2 * r));
  });
  fill(b, [=](Vec2 p) { return ring(p, c, r * 0.74f, r * 0.1f); }, rgb(214, 134, 20));
  fill(b, [=](Vec2 p) { return star(p, c, r * 0.48f, r * 0.2f, 5); }, rgb(255, 236, 120));
  gloss(b, c, r, 0.5f);
}

// An open packet: the lid thrown back, the coins rising out of it, light behind.
Bitmap giftPacket() {
  Bitmap b(320, 340);
  const Vec2 c{160, 214};
  const Vec2 half{100, 110};
  glow(b, {160, 150}, 160, rgb(255, 230, 140, 230));
  rays(b, {160, 150}, 160, 14);
  // The lid, thrown back behind the body.
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, -half.y - 26}, {half.x - 6, 34}, 18); }, rgb(150, 14, 24));
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, -half.y - 30}, {half.x - 10, 30}, 16); }, rgb(230, 60, 52));
  for (Vec2 at : {Vec2{112, 92}, Vec2{210, 84}, Vec2{160, 62}, Vec2{132, 122}, Vec2{190, 116}})
    goldCoin(b, at, at.y < 80 ? 30.f : 26.f);
  // The body: the house red with its darker rim and a paler fold across the top.
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, 6}, half, 22); }, rgb(120, 10, 20));
  fill(b, [=](Vec2 p) { return roundRect(p, c, half, 22); }, [=](Vec2 p) {
    return gradient({{0, rgb(252, 90, 66)}, {1, rgb(196, 20, 34)}}, (p.y - c.y + half.y) / (2 * half.y));
  });
  fill(b, [=](Vec2 p) { return intersect(roundRect(p, c, half, 22), ellipse(p, c - Vec2{0, half.y}, {half.x * 1.3f, 46})); },
       rgb(232, 52, 48));
  // The gold clasp.
  const Vec2 k = c + Vec2{0, -half.y + 46};
  fill(b, [=](Vec2 p) { return circle(p, k + Vec2{0, 3}, 28); }, rgb(190, 110, 20));
  fill(b, [=](Vec2 p) { return circle(p, k, 28); }, [=](Vec2 p) {
    return gradient({{0, rgb(255, 244, 150)}, {1, rgb(248, 176, 36)}}, (p.y - k.y + 28) / 56);
  });
  fill(b, [=](Vec2 p) { return roundRect(p, k, {9, 9}, 2); }, rgb(220, 60, 40));
  fill(b, [=](Vec2 p) { return ellipse(p, c + Vec2{-62, -40}, {12, 28}, 20); }, alpha(Color::white(), 0.3f));
  return b;
}

// A green tag with white lettering; without the UI font, the tag alone.
Bitmap newTag(engine::FontCache* fonts) {
  Bitmap b(160, 72);
  const Vec2 c{80, 36};
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, 4}, {74, 30}, 30); }, rgb(20, 110, 50));
  fill(b, [=](Vec2 p) { return roundRect(p, c, {74, 30}, 30); }, [=](Vec2 p) {
    return gradient({{0, rgb(120, 230, 110)}, {1, rgb(40, 170, 70)}}, p.y / 72);
  });
  if (!fonts) return b;
  const Coverage text = letters(*fonts, "NEW", 40);
  stampLetters(b, text, c, 3, rgb(20, 100, 40), [](Vec2) { return Color::white(); });
  return b;
}

}  // namespace

void addNewcomerPictures(std::vector<PictureDef>& out, engine::FontCache* fonts) {
  out.push_back({"redpack_newcomer", pictureInfo(320, 340), giftPacket});
  out.push_back({"tag_new", pictureInfo(160, 72), [fonts] { return newTag(fonts); }});
}

}  // namespace art
