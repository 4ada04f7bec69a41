#include <algorithm>
#include <cmath>

#include "art/PictureSet.h"
#include "art/Pictures.h"
#include "art/Raster.h"

// The power-ups' effects, the lamps and the colour marks.

namespace art {
namespace {

// A leaf on a curling stem: what the vine of GROW leaves in each cell.
Bitmap vineLeaf() {
  Bitmap b(128, 128);
  const Color stem = rgb(40, 112, 36), dark = rgb(24, 86, 30), leaf = rgb(100, 206, 72);
  fill(b, [](Vec2 p) { return capsule(p, {64, 128}, {64, 0}, 9); }, stem);
  fill(b, [](Vec2 p) { return capsule(p, {60, 128}, {60, 0}, 3); }, lighten(stem, 0.25f));
  fill(b, [](Vec2 p) { return ring(p, {92, 92}, 17, 5); }, stem, Box::around({92, 92}, 24));
  for (float side : {-1.f, 1.f}) {
    const Vec2 c{64 + side * 32, side < 0 ? 46.f : 70.f};
    const float tilt = side * 30;
    fill(b, [=](Vec2 p) { return ellipse(p, c, {34, 19}, tilt); }, dark);
    fill(b, [=](Vec2 p) { return ellipse(p, c + Vec2{-side * 1.5f, -2}, {30, 15}, tilt); }, [=](Vec2 p) {
      return gradient({{0, lighten(leaf, 0.4f)}, {1, leaf}}, std::clamp((p.y - c.y + 15) / 30, 0.f, 1.f));
    });
    fill(b, [=](Vec2 p) {
      const Vec2 d{std::cos(tilt * engine::kDeg2Rad), std::sin(tilt * engine::kDeg2Rad)};
      return capsule(p, c - d * 26, c + d * 26, 1.6f);
    }, dark);
  }
  return b;
}

// A breaking wave crest: what WATER leaves in each cell of its row.
Bitmap waterWave() {
  Bitmap b(160, 128);
  auto body = [](Vec2 p) {
    const float crest = 58 + 16 * std::sin((p.x - 10) / 160 * 2 * engine::kPi);
    return std::max(crest - p.y, p.y - 124);
  };
  fill(b, body, [](Vec2 p) {
    return gradient({{0, rgb(210, 245, 255, 235)}, {0.35f, rgb(70, 180, 245, 225)}, {1, rgb(20, 110, 210, 200)}},
                    std::clamp((p.y - 40) / 84, 0.f, 1.f));
  });
  fill(b, [](Vec2 p) {
    const float crest = 58 + 16 * std::sin((p.x - 10) / 160 * 2 * engine::kPi);
    return std::fabs(p.y - crest - 4) - 3;
  }, rgb(255, 255, 255, 220));
  for (Vec2 d : {Vec2{30, 30}, Vec2{56, 22}, Vec2{118, 40}, Vec2{138, 54}, Vec2{88, 34}})
    fill(b, [=](Vec2 p) { return circle(p, d, 5); }, rgb(235, 250, 255, 230));
  return b;
}

// One tongue of flame, white hot at its root.
Bitmap flameTongue() {
  Bitmap b(64, 96);
  auto shape = [](Vec2 p) {
    return unite(circle(p, {32, 66}, 24), polygon(p, {{10, 60}, {30, 4}, {40, 30}, {54, 60}}));
  };
  fill(b, shape, [](Vec2 p) {
    return gradient({{0, rgb(255, 60, 20, 200)}, {0.5f, rgb(255, 150, 20, 240)}, {1, rgb(255, 240, 150)}},
                    std::clamp(p.y / 90, 0.f, 1.f));
  });
  fill(b, [](Vec2 p) { return circle(p, {32, 70}, 11); }, rgb(255, 252, 220, 230));
  return b;
}

// The burst of TRIPLE: a three-pointed star of light.
Bitmap tripleBurst() {
  Bitmap b(128, 128);
  glow(b, {64, 64}, 64, rgb(255, 220, 120, 200));
  fill(b, [](Vec2 p) { return star(p, {64, 64}, 60, 12, 3); }, rgb(255, 250, 220, 230));
  fill(b, [](Vec2 p) { return star(p, {64, 64}, 40, 8, 3, 60); }, rgb(190, 140, 255, 220));
  fill(b, [](Vec2 p) { return circle(p, {64, 64}, 12); }, Color::white());
  return b;
}

// A zigzag bolt along the picture's width.
Bitmap lightningBolt() {
  Bitmap b(256, 48);
  const std::vector<Vec2> pts{{2, 24}, {40, 12}, {70, 32}, {110, 10}, {140, 34}, {180, 14}, {214, 30}, {254, 24}};
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 a = pts[i], c = pts[i + 1];
    fill(b, [=](Vec2 p) { return capsule(p, a, c, 7); }, rgb(140, 190, 255, 120));
  }
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 a = pts[i], c = pts[i + 1];
    fill(b, [=](Vec2 p) { return capsule(p, a, c, 2.6f); }, rgb(250, 252, 255));
  }
  return b;
}

// The lamp: a gold-rimmed glass bulb; the gauge fills its inside from the bottom.
Bitmap lampFrame() {
  Bitmap b(128, 128);
  const Vec2 c{64, 64};
  fill(b, [=](Vec2 p) { return circle(p, c, 62); }, rgb(30, 24, 60, 200));
  fill(b, [=](Vec2 p) { return ring(p, c, 57, 7); }, [=](Vec2 p) {
    return gradient({{0, rgb(255, 240, 160)}, {0.5f, rgb(230, 170, 40)}, {1, rgb(160, 100, 20)}}, p.y / 128);
  });
  return b;
}

// The gauge: a ring inside the rim, filled round from the top as the lamp charges.
Bitmap lampRing() {
  Bitmap b(128, 128);
  fill(b, [](Vec2 p) { return ring(p, {64, 64}, 47, 10); }, Color::white());
  return b;
}

Bitmap lampGloss() {
  Bitmap b(128, 128);
  fill(b, [](Vec2 p) { return ellipse(p, {48, 38}, {22, 12}, -30); }, rgb(255, 255, 255, 150));
  fill(b, [](Vec2 p) { return ring(p, {64, 64}, 37, 2); }, rgb(255, 255, 255, 90));
  return b;
}

// The colour marks: a white symbol with a dark outline, one shape per colour, so that they
// read on every bubble colour and at bubble size.
using ShapeFn = std::function<float(Vec2)>;

Bitmap mark(const ShapeFn& shape) {
  Bitmap b(64, 64);
  fill(b, [&](Vec2 p) { return shape(p) - 5.5f; }, rgb(20, 20, 30, 235));
  fill(b, shape, Color::white());
  return b;
}

// Shapes that stay apart at bubble size: a disc, a triangle, a square frame, a diamond, a star
// and a plus; the colour ball's is an asterisk (it matches them all).
ShapeFn markShape(const std::string& colour) {
  const Vec2 c{32, 32};
  if (colour == "BLUE") return [=](Vec2 p) { return circle(p, c, 12); };
  if (colour == "GREEN") return [=](Vec2 p) { return polygon(p, {{32, 10}, {54, 50}, {10, 50}}); };
  if (colour == "RED")
    return [=](Vec2 p) { return subtract(roundRect(p, c, {17, 17}, 2), roundRect(p, c, {9, 9}, 1)); };
  if (colour == "VIOLET") return [=](Vec2 p) { return polygon(p, {{32, 7}, {55, 32}, {32, 57}, {9, 32}}); };
  if (colour == "YELLOW") return [=](Vec2 p) { return star(p, c + Vec2{0, 2}, 23, 9, 5); };
  if (colour == "ORANGE")
    return [=](Vec2 p) { return unite(roundRect(p, c, {19, 5}, 1), roundRect(p, c, {5, 19}, 1)); };
  return [=](Vec2 p) {
    float d = 1e9f;
    for (int i = 0; i < 3; ++i) {
      const float a = (i * 60.f + 90.f) * engine::kDeg2Rad;
      const Vec2 dir{std::cos(a), std::sin(a)};
      d = unite(d, capsule(p, c - dir * 20, c + dir * 20, 3.5f));
    }
    return d;
  };
}

}  // namespace

void addEffectPictures(std::vector<PictureDef>& out) {
  out.push_back({"vine_leaf", pictureInfo(128, 128, 128 / kBallWorldSize), vineLeaf});
  out.push_back({"water_wave", pictureInfo(160, 128, 128 / kBallWorldSize), waterWave});
  out.push_back({"flame", pictureInfo(64, 96, 100), flameTongue});
  out.push_back({"triple_burst", pictureInfo(128, 128, 128 / kBallWorldSize), tripleBurst});
  out.push_back({"lightning_bolt", pictureInfo(256, 48, 100), lightningBolt});
  out.push_back({"lamp_frame", pictureInfo(128, 128, 100), lampFrame});
  out.push_back({"lamp_ring", pictureInfo(128, 128, 100), lampRing});
  out.push_back({"lamp_gloss", pictureInfo(128, 128, 100), lampGloss});
  for (const char* c : kBallColors) {
    const std::string colour = c;
    out.push_back({"mark_" + colour, pictureInfo(64, 64, 100), [colour] { return mark(markShape(colour)); }});
  }
  out.push_back({"mark_any", pictureInfo(64, 64, 100), [] { return mark(markShape("any")); }});
}

}  // namespace art
