// The reward popup's pictures (lives and the double prize, in the showcase size of the boost
// shop's pictures, which it also shows) and the floating red-packet bubble of a level.
#include <algorithm>
#include <string>

#include "art/Lettering.h"
#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

constexpr Vec2 kShow{150, 100};  // centre of a 300 x 200 showcase

void bigHeart(Bitmap& b, Vec2 c, float s) {
  fill(b, [=](Vec2 p) { return heartShape(p, c + Vec2{0, s * 0.04f}, s * 1.08f); }, rgb(170, 20, 50));
  fill(b, [=](Vec2 p) { return heartShape(p, c, s); }, [=](Vec2 p) {
    return gradient({{0, rgb(255, 120, 140)}, {1, rgb(230, 30, 60)}}, (p.y - c.y + s * 0.45f) / s);
  });
  fill(b, [=](Vec2 p) { return ellipse(p, c + Vec2{-0.2f, -0.2f} * s, Vec2{0.1f, 0.055f} * s, -35); },
       rgb(255, 255, 255, 190));
}

// One, two or three hearts on a warm glow, the middle one in front.
Bitmap lives(int n) {
  Bitmap b(300, 200);
  glow(b, kShow, 100, rgb(255, 170, 190, 180));
  if (n == 1) {
    bigHeart(b, kShow, 150);
  } else if (n == 2) {
    bigHeart(b, kShow + Vec2{-48, 6}, 120);
    bigHeart(b, kShow + Vec2{48, -2}, 120);
  } else {
    bigHeart(b, kShow + Vec2{-78, 14}, 100);
    bigHeart(b, kShow + Vec2{78, 14}, 100);
    bigHeart(b, kShow + Vec2{0, -4}, 124);
  }
  return b;
}

// A gold burst with "x2" on it (a plain gold star where no font is loaded).
Bitmap doubled(engine::FontCache* fonts) {
  Bitmap b(300, 200);
  glow(b, kShow, 100, rgb(255, 230, 130, 190));
  fill(b, [](Vec2 p) { return star(p, kShow + Vec2{0, 4}, 96, 62, 12); }, rgb(190, 110, 20));
  fill(b, [](Vec2 p) { return star(p, kShow, 96, 62, 12); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 244, 150)}, {1, rgb(248, 170, 30)}}, (p.y - 4) / 192);
  });
  if (fonts) {
    Coverage text = letters(*fonts, "x2", 96);
    if (text.width > 0) {
      stampLetters(b, text, kShow + Vec2{0, 2}, 8, rgb(150, 60, 10), [](Vec2) { return Color::white(); });
      return b;
    }
  }
  fill(b, [](Vec2 p) { return star(p, kShow, 40, 18, 5); }, Color::white());
  return b;
}

// A clear soap bubble with a red packet inside it, rimmed so it reads over the field.
Bitmap packetBubble() {
  Bitmap b(160, 160);
  const Vec2 c{80, 80};
  glow(b, c, 80, rgb(255, 210, 120, 150));
  fill(b, [=](Vec2 p) { return circle(p, c, 70); }, [=](Vec2 p) {
    Vec2 d = p - c;
    return mix(rgb(200, 240, 255, 70), rgb(120, 200, 255, 190), std::min(1.f, d.length() / 70.f));
  });
  packet(b, c + Vec2{0, 4}, {32, 42}, 13);
  fill(b, [=](Vec2 p) { return ring(p, c, 70, 4); }, rgb(255, 255, 255, 210));
  gloss(b, c, 70, 0.9f);
  return b;
}

}  // namespace

void addRewardPictures(std::vector<PictureDef>& out, engine::FontCache* fonts) {
  auto show = pictureInfo(300, 200);
  for (int n = 1; n <= 3; ++n) out.push_back({"reward_lives" + std::to_string(n), show, [n] { return lives(n); }});
  out.push_back({"reward_double", show, [fonts] { return doubled(fonts); }});
  out.push_back({"popo_redpack", pictureInfo(160, 160), packetBubble});
}

}  // namespace art
