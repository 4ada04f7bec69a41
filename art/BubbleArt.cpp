/*
 * Paints the balls, the power-ups, the cub and their overlays from computed shapes. A shape is a
 * function giving a signed distance, negative inside, and fill colours the pixels it covers. Later
 * fills lie over earlier ones, so the order of calls is the order of layers, and y grows downward,
 * so a negative y offset moves up. addBubblePictures registers each picture as a name, its size
 * and scale, and a painter that builds and returns its own bitmap; the painters share nothing but
 * constants.
 */
#include <cmath>

#include "art/PictureSet.h"
#include "art/Pictures.h"
#include "art/Raster.h"

namespace art {
namespace {

constexpr int kSize = 128;
constexpr Vec2 kC{64, 64};
// A radius of 61 around (64, 64) leaves 3 pixels free on each side of the 128-pixel picture, so
// the rim is not cut off. The three constants depend on each other and must change together.
constexpr float kR = 61;

Color ballColor(const std::string& name) {
  if (name == "BLUE") return rgb(38, 118, 250);
  if (name == "GREEN") return rgb(52, 196, 72);
  if (name == "RED") return rgb(236, 46, 52);
  if (name == "VIOLET") return rgb(158, 68, 222);
  if (name == "YELLOW") return rgb(255, 206, 36);
  // Reached by every name not matched above, so a colour added to kBallColors without a line here
  // is drawn orange.
  return rgb(255, 134, 26);  // ORANGE
}

Bitmap ball(Color base) {
  Bitmap b(kSize, kSize);
  glossyBall(b, kC, kR, base);
  return b;
}

// A round-faced bear cub, centred at c with head radius r.
void cub(Bitmap& b, Vec2 c, float r) {
  Color fur = rgb(196, 134, 78), furDark = rgb(140, 88, 46), muzzle = rgb(248, 222, 186);
  // The ears go first because the head must cover their inner halves: their centres lie about 1.0
  // r from c, right on the head's edge.
  for (float sx : {-1.f, 1.f}) {
    Vec2 ear = c + Vec2{sx * 0.72f * r, -0.7f * r};
    fill(b, [=](Vec2 p) { return circle(p, ear, 0.34f * r); }, furDark);
    fill(b, [=](Vec2 p) { return circle(p, ear, 0.19f * r); }, rgb(240, 168, 150));
  }
  fill(b, [=](Vec2 p) { return circle(p, c, r); }, [=](Vec2 p) {
    // Shading is measured from a light spot up and to the left, 0.5 r from the centre. The
    // farthest point of the head is 1.5 r from that spot, so t peaks at 1.5 / 1.6 = 0.94 and stays
    // within the gradient.
    float t = ((p - c) / r - Vec2{-0.3f, -0.4f}).length() / 1.6f;
    return gradient({{0, lighten(fur, 0.25f)}, {0.6f, fur}, {1, furDark}}, t);
  });
  fill(b, [=](Vec2 p) { return ellipse(p, c + Vec2{0, 0.34f * r}, {0.5f * r, 0.38f * r}); }, muzzle);
  for (float sx : {-1.f, 1.f}) {
    Vec2 eye = c + Vec2{sx * 0.38f * r, -0.12f * r};
    fill(b, [=](Vec2 p) { return ellipse(p, eye, {0.13f * r, 0.16f * r}); }, rgb(40, 26, 20));
    // The glint's offset is not multiplied by sx, so both eyes catch the light on the same side
    // instead of mirroring each other.
    fill(b, [=](Vec2 p) { return circle(p, eye + Vec2{-0.04f * r, -0.06f * r}, 0.05f * r); }, Color::white());
    fill(b, [=](Vec2 p) { return circle(p, c + Vec2{sx * 0.62f * r, 0.24f * r}, 0.13f * r); },
         rgb(255, 120, 130, 120));
  }
  fill(b, [=](Vec2 p) { return ellipse(p, c + Vec2{0, 0.2f * r}, {0.16f * r, 0.11f * r}); }, rgb(60, 36, 28));
  fill(b, [=](Vec2 p) {
    return subtract(ring(p, c + Vec2{0, 0.33f * r}, 0.16f * r, 0.05f * r), p.y < c.y + 0.38f * r ? 1.f : -1.f);
  }, rgb(60, 36, 28));
}

// Alpha is 0.16 over the inner 70% of the radius and climbs to 0.66 at the rim, so whatever was
// painted before stays visible through the middle. Call it after the contents.
void glassBubble(Bitmap& b) {
  fill(b, [](Vec2 p) { return circle(p, kC, kR); }, [](Vec2 p) {
    float d = (p - kC).length() / kR;
    return Color{0.78f, 0.9f, 1.f, 0.16f + 0.5f * smoothstep(0.7f, 1.f, d)};
  });
  fill(b, [](Vec2 p) { return ring(p, kC, kR - 1.5f, 3); }, rgb(255, 255, 255, 150));
  gloss(b, kC, kR, 0.9f);
}

// A flame rising from the ball's centre: a teardrop of yellow to red.
void flame(Bitmap& b, Vec2 c, float s) {
  auto shape = [=](Vec2 p) {
    float body = circle(p, c + Vec2{0, 0.18f * s}, 0.42f * s);
    float tip = polygon(p, {c + Vec2{-0.4f * s, 0.05f * s}, c + Vec2{0.05f * s, -0.78f * s},
                            c + Vec2{0.4f * s, 0.05f * s}});
    return unite(body, tip);
  };
  fill(b, shape, [=](Vec2 p) {
    // The flame reaches from 0.78 s above c to 0.6 s below it, which maps to t from about 0.01 to
    // 1: red at the tip, yellow at the base.
    float t = std::clamp(((p.y - c.y) / s + 0.8f) / 1.4f, 0.f, 1.f);
    return gradient({{0, rgb(255, 70, 30)}, {0.45f, rgb(255, 150, 20)}, {1, rgb(255, 235, 90)}}, t);
  });
  fill(b, [=](Vec2 p) { return circle(p, c + Vec2{0, 0.3f * s}, 0.2f * s); }, rgb(255, 250, 200, 230));
}

void waterDrop(Bitmap& b, Vec2 c, float s) {
  auto shape = [=](Vec2 p) {
    return unite(circle(p, c + Vec2{0, 0.2f * s}, 0.38f * s),
                 polygon(p, {c + Vec2{-0.36f * s, 0.08f * s}, c + Vec2{0, -0.72f * s}, c + Vec2{0.36f * s, 0.08f * s}}));
  };
  fill(b, shape, [=](Vec2 p) {
    // The tip, 0.72 s above c, gives t = -0.02, which the clamp lifts to 0.
    float t = std::clamp(((p.y - c.y) / s + 0.7f) / 1.3f, 0.f, 1.f);
    return gradient({{0, rgb(230, 248, 255)}, {1, rgb(150, 215, 255)}}, t);
  });
  fill(b, [=](Vec2 p) { return ellipse(p, c + Vec2{-0.14f * s, 0.14f * s}, {0.07f * s, 0.14f * s}, 20); },
       Color::white());
}

// Corners in order round the outline, from the foot of the shaft on the left over the tip to the
// foot on the right. With s = 60 the tip is 33 pixels above c, which fits inside GROW's ring of
// radius 40.
std::vector<Vec2> arrowUp(Vec2 c, float s) {
  return {c + Vec2{-0.16f * s, 0.5f * s}, c + Vec2{-0.16f * s, -0.05f * s}, c + Vec2{-0.42f * s, -0.05f * s},
          c + Vec2{0, -0.55f * s}, c + Vec2{0.42f * s, -0.05f * s}, c + Vec2{0.16f * s, -0.05f * s},
          c + Vec2{0.16f * s, 0.5f * s}};
}

// A kind other than FIRE, WATER or GROW gets the TRIPLE picture. In each case gloss comes last, so
// the shine lies over the symbol as well as the ball.
Bitmap powerBall(const std::string& kind) {
  if (kind == "FIRE") {
    Bitmap b = ball(rgb(220, 60, 30));
    flame(b, kC + Vec2{0, 6}, 46);
    gloss(b, kC, kR, 0.6f);
    return b;
  }
  if (kind == "WATER") {
    Bitmap b = ball(rgb(30, 150, 235));
    waterDrop(b, kC + Vec2{0, 4}, 52);
    gloss(b, kC, kR, 0.6f);
    return b;
  }
  if (kind == "GROW") {
    Bitmap b = ball(rgb(40, 185, 110));
    fill(b, [](Vec2 p) { return ring(p, kC, 40, 5); }, rgb(255, 255, 255, 140));
    fill(b, [](Vec2 p) { return polygon(p, arrowUp(kC, 60)); }, Color::white());
    gloss(b, kC, kR, 0.6f);
    return b;
  }
  // TRIPLE: three small balls.
  Bitmap b = ball(rgb(70, 60, 150));
  const Color colors[3] = {rgb(236, 46, 52), rgb(255, 206, 36), rgb(38, 118, 250)};
  // The centres are about 42 pixels apart and the radius is 19, so the small balls keep a gap of
  // nearly 4 pixels.
  const Vec2 at[3] = {{64, 40}, {43, 76}, {85, 76}};
  for (int i = 0; i < 3; ++i) glossyBall(b, at[i], 19, colors[i]);
  gloss(b, kC, kR, 0.5f);
  return b;
}

Bitmap colourBall() {
  Bitmap b(kSize, kSize);
  rainbowBall(b, kC, kR);
  return b;
}

Bitmap breakableBall() {
  Bitmap b = ball(rgb(150, 205, 235));
  // Cracks: thin dark lines from an impact point.
  const Vec2 hit{74, 56};
  const Vec2 ends[] = {{118, 40}, {100, 112}, {40, 108}, {22, 52}, {70, 8}};
  for (Vec2 e : ends) {
    // Bends the crack by moving its midpoint sideways by 8% of its length. For the end (118, 40)
    // the halfway point (96, 48) becomes (94.7, 44.5).
    Vec2 mid = Vec2::lerp(hit, e, 0.5f) + Vec2{(e.y - hit.y) * 0.08f, (hit.x - e.x) * 0.08f};
    // The outer half is thinner, so a crack tapers. The circle trims ends that come too near the
    // rim: (100, 112) is 60 pixels from the centre, beyond the limit of 58.
    fill(b, [=](Vec2 p) { return intersect(unite(capsule(p, hit, mid, 1.6f), capsule(p, mid, e, 1.1f)), circle(p, kC, kR - 3)); },
         rgb(40, 80, 120, 200));
  }
  fill(b, [](Vec2 p) { return ring(p, kC, kR - 1, 2); }, rgb(230, 250, 255, 200));
  return b;
}

Bitmap unbreakableBall() {
  Bitmap b(kSize, kSize);
  glossyBall(b, kC, kR, rgb(120, 128, 140));
  fill(b, [](Vec2 p) { return ring(p, kC, 42, 6); }, rgb(80, 86, 96));
  for (int i = 0; i < 6; ++i) {
    // Rivets sit at 30, 90, 150 degrees and so on. Their distance of 42 is the radius of the dark
    // band above, so they stay on it only if both change together.
    float a = (i * 60.f + 30.f) * engine::kDeg2Rad;
    Vec2 at = kC + Vec2{std::cos(a), std::sin(a)} * 42;
    fill(b, [=](Vec2 p) { return circle(p, at, 6); }, rgb(200, 205, 214));
    fill(b, [=](Vec2 p) { return circle(p, at + Vec2{-1.5f, -1.5f}, 2.5f); }, Color::white());
  }
  fill(b, [](Vec2 p) { return roundRect(p, kC, {14, 16}, 4); }, rgb(70, 74, 84));
  fill(b, [](Vec2 p) { return subtract(ring(p, kC + Vec2{0, -16}, 11, 6), p.y > kC.y - 16 ? 1.f : -1.f); },
       rgb(70, 74, 84));
  gloss(b, kC, kR, 0.7f);
  return b;
}

// A small red envelope with a gold seal, drawn over a bubble.
Bitmap redPackDecoration() {
  Bitmap b(kSize, kSize);
  glow(b, kC, 62, rgb(255, 220, 90, 170));
  Vec2 c = kC + Vec2{0, 4};
  fill(b, [=](Vec2 p) { return roundRect(p, c, {30, 38}, 7); }, [=](Vec2 p) {
    return gradient({{0, rgb(250, 70, 60)}, {1, rgb(190, 20, 30)}}, (p.y - c.y + 38) / 76);
  });
  // The ellipse is wider than the envelope, so it is clipped to the same rounded rectangle. It
  // ends 8 pixels above c, where the seal, centred 10 above c, covers its lowest point.
  fill(b, [=](Vec2 p) { return intersect(roundRect(p, c, {30, 38}, 7), ellipse(p, c + Vec2{0, -34}, {44, 26})); },
       rgb(214, 36, 40));
  fill(b, [=](Vec2 p) { return circle(p, c + Vec2{0, -10}, 11); }, rgb(255, 210, 70));
  fill(b, [=](Vec2 p) { return circle(p, c + Vec2{0, -10}, 6); }, rgb(230, 160, 30));
  return b;
}

}  // namespace

void addBubblePictures(std::vector<PictureDef>& out) {
  // Pixels per world unit, chosen so that 128 pixels span one ball. The cub, its shadow and the
  // parachute use it too, which keeps them in proportion to the balls.
  const float ppu = kSize / kBallWorldSize;
  auto info = pictureInfo(kSize, kSize, ppu);
  for (const char* c : kBallColors) {
    std::string name = c;
    // The painter is stored in out and outlives this loop pass, so it must hold its own copy of
    // name; a reference would dangle.
    out.push_back({"ball_" + name, info, [name] { return ball(ballColor(name)); }});
  }
  out.push_back({"ball_cub", info, [] {
                   Bitmap b(kSize, kSize);
                   cub(b, kC + Vec2{0, 6}, 36);
                   glassBubble(b);
                   return b;
                 }});
  out.push_back({"bubble_glass", info, [] {
                   Bitmap b(kSize, kSize);
                   glassBubble(b);
                   return b;
                 }});
  out.push_back({"ball_breakable", info, breakableBall});
  out.push_back({"ball_unbreakable", info, unbreakableBall});
  // These strings must match the ones powerBall compares with, since an unknown one is drawn as
  // TRIPLE without any error.
  for (const char* k : {"FIRE", "GROW", "WATER", "TRIPLE"}) {
    std::string kind = k;
    out.push_back({"power_" + kind, info, [kind] { return powerBall(kind); }});
  }
  out.push_back({"ball_redpack", info, redPackDecoration});
  out.push_back({"ball_rainbow", info, colourBall});
  out.push_back({"cub", pictureInfo(kSize, kSize, ppu), [] {
                   Bitmap b(kSize, kSize);
                   cub(b, kC + Vec2{0, 8}, 44);
                   return b;
                 }});
  out.push_back({"cub_shadow", pictureInfo(128, 48, ppu), [] {
                   Bitmap b(128, 48);
                   fill(b, [](Vec2 p) { return ellipse(p, {64, 24}, {58, 18}); }, [](Vec2 p) {
                     // Distance scaled to the ellipse: 0 in the middle, 1 on its edge. Alpha falls
                     // from 0.45 to 0 there, with 0.34 halfway, so the shadow has no hard border.
                     float t = Vec2{(p.x - 64) / 58, (p.y - 24) / 18}.length();
                     return Color{0, 0, 0, 0.45f * (1 - t * t)};
                   });
                   return b;
                 }});
  out.push_back({"cub_parachute", pictureInfo(160, 128, ppu), [] {
                   Bitmap b(160, 128);
                   const Vec2 c{80, 70};
                   for (int i = 0; i < 4; ++i) {
                     // The cords start at x = 30, 63, 96 and 129 and meet at (80, 124). They are
                     // drawn before the canopy, which hides their upper ends.
                     float x0 = 14 + i * 33.f;
                     fill(b, [=](Vec2 p) { return capsule(p, {x0 + 16, 66}, {80, 124}, 1.2f); }, rgb(90, 90, 90));
                   }
                   fill(b, [=](Vec2 p) { return intersect(circle(p, c, 68), p.y - 66); }, [=](Vec2 p) {
                     // The canopy is 136 pixels wide from x = 12, which makes four stripes of 34:
                     // red, white, red, white.
                     int stripe = int((p.x - 12) / 34);
                     return stripe % 2 ? rgb(255, 255, 255) : rgb(240, 70, 80);
                   });
                   return b;
                 }});
}

}  // namespace art
