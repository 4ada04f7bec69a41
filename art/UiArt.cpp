/*
 * Paints the interface and launcher pictures in code: buttons, panels, bars, small marks, the
 * background, the launcher and the prize wheel. Each drawing function starts a new bitmap and
 * paints it back to front, so a later fill covers an earlier one and their order matters. Running
 * addUiPictures draws nothing; it only pairs a name, a size and an optional slicing border with a
 * generator that paints when called. The shapes use fixed pixel positions, so a size in that list
 * must change together with the one in its drawing function. Generators share no state, and the
 * same call paints the same picture again.
 */
#include <cmath>

#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

// A glossy rounded button face, nine-sliced around its corners.
Bitmap button(Color base) {
  const int w = 160, h = 104;
  Bitmap b(w, h);
  const Vec2 c{80, 50};
  // The darker copy sits 4 px lower, so only its bottom edge shows below the face and gives the
  // button thickness.
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, 4}, {76, 46}, 34); }, darken(base, 0.45f));
  // The face spans y 4 to 96, hence (p.y - 4) / 92 runs from 0 at its top to 1 at its bottom. Move
  // or resize the face and these two numbers must follow.
  fill(b, [=](Vec2 p) { return roundRect(p, c, {76, 46}, 34); }, [=](Vec2 p) {
    return gradient({{0, lighten(base, 0.35f)}, {0.55f, base}, {1, darken(base, 0.15f)}}, (p.y - 4) / 92);
  });
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, -22}, {62, 16}, 16); }, alpha(Color::white(), 0.28f));
  return b;
}

// An orange frame with a cream inside. The inner rectangle is 12 px smaller on each side and its
// radius drops by 10, and its corners end at most 52 px from the picture's edge, within the 60 px
// border given at registration.
Bitmap panel() {
  const int s = 192;
  Bitmap b(s, s);
  const Vec2 c{96, 96};
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, 4}, {92, 90}, 44); }, rgb(150, 70, 20, 200));
  fill(b, [=](Vec2 p) { return roundRect(p, c, {92, 90}, 44); }, [=](Vec2 p) {
    return gradient({{0, rgb(255, 196, 80)}, {1, rgb(240, 130, 40)}}, p.y / s);
  });
  fill(b, [=](Vec2 p) { return roundRect(p, c, {80, 78}, 34); }, [=](Vec2 p) {
    return gradient({{0, rgb(255, 252, 238)}, {1, rgb(255, 240, 210)}}, p.y / s);
  });
  return b;
}

Bitmap darkPanel() {
  const int s = 96;
  Bitmap b(s, s);
  fill(b, [](Vec2 p) { return roundRect(p, {48, 48}, {46, 46}, 24); }, rgb(10, 14, 40, 190));
  // The outline is the shape minus a copy 3 px smaller. The radius shrinks by the same 3 px, which
  // keeps the line equally wide around the corners.
  fill(b, [](Vec2 p) { return subtract(roundRect(p, {48, 48}, {46, 46}, 24), roundRect(p, {48, 48}, {43, 43}, 21)); },
       rgb(255, 255, 255, 60));
  return b;
}

// A HUD panel drawn at the size it is shown: a scaled picture costs the software renderer far
// more than one blitted as it is.
Bitmap hudPanel(int w, int h) {
  Bitmap b(w, h);
  const Vec2 c{w / 2.f, h / 2.f}, half{w / 2.f - 2, h / 2.f - 2};
  // The radius may not exceed half the panel's inner height. Both registered sizes get 28, as 62
  // px of height would allow 29; a 40 px panel would get 18 and rounded ends.
  const float r = std::min(28.f, h / 2.f - 2);
  fill(b, [=](Vec2 p) { return roundRect(p, c, half, r); }, rgb(22, 26, 72, 205));
  fill(b, [=](Vec2 p) { return subtract(roundRect(p, c, half, r), roundRect(p, c, half - Vec2{3, 3}, r - 3)); },
       rgb(255, 255, 255, 60));
  return b;
}

// The trough and the filling share one 200 x 40 size, so they line up when laid over each other.
// The filling is slightly smaller, leaving 2 px of trough at the ends and 3 px above and below.
Bitmap bar(bool filled) {
  const int w = 200, h = 40;
  Bitmap b(w, h);
  if (!filled) {
    fill(b, [](Vec2 p) { return roundRect(p, {100, 20}, {98, 18}, 18); }, rgb(40, 30, 70, 220));
    fill(b, [](Vec2 p) { return roundRect(p, {100, 21}, {94, 14}, 14); }, rgb(20, 14, 40));
    return b;
  }
  fill(b, [](Vec2 p) { return roundRect(p, {100, 20}, {96, 15}, 15); }, [](Vec2 p) {
    return gradient({{0, rgb(190, 255, 120)}, {0.5f, rgb(80, 210, 60)}, {1, rgb(40, 150, 40)}}, (p.y - 5) / 30);
  });
  fill(b, [](Vec2 p) { return roundRect(p, {100, 13}, {88, 4}, 4); }, alpha(Color::white(), 0.45f));
  return b;
}

Bitmap background() {
  const int w = 720, h = 1280;
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float t = float(y) / h;
      Color c = gradient({{0, rgb(44, 40, 120)}, {0.55f, rgb(60, 96, 190)}, {1, rgb(90, 190, 220)}}, t);
      b.setPixel(x, y, c);
    }
  // Soft light circles, placed by a fixed sequence.
  uint32_t s = 12345;
  // Unsigned overflow wraps by definition, so the sequence is the same on every platform. The
  // upper 24 bits fit a float exactly and give a value from 0 up to but not including 1. The first
  // call sets s to 87628868 and returns about 0.0204, placing the first circle at x of about 14.7.
  auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return float(s >> 8) / float(1u << 24);
  };
  for (int i = 0; i < 26; ++i) {
    // Braces guarantee that x is drawn before y; parentheses would leave the order open. Each
    // circle takes four values (x, y, radius, opacity), so one more call here would change all the
    // later circles.
    Vec2 c{next() * w, next() * h};
    float r = 20 + next() * 70;
    glow(b, c, r, alpha(Color::white(), 0.08f + next() * 0.1f));
  }
  return b;
}

// The launcher's turning barrel, drawn about the picture's centre (where the bubble sits).
Bitmap launcherBarrel() {
  const int w = 192, h = 192;
  Bitmap b(w, h);
  // The body reaches from y 10 to 130, so 86 px lie above the turning point at y 96 and 34 px
  // below it. The gradient runs across x, light in the middle, to make the tube look round.
  fill(b, [](Vec2 p) { return roundRect(p, {96, 70}, {26, 60}, 16); }, [](Vec2 p) {
    return gradient({{0, rgb(120, 130, 150)}, {0.5f, rgb(210, 220, 235)}, {1, rgb(110, 120, 140)}}, (p.x - 70) / 52);
  });
  fill(b, [](Vec2 p) { return roundRect(p, {96, 18}, {32, 10}, 6); }, rgb(250, 190, 50));
  return b;
}

Bitmap launcher() {
  const int w = 192, h = 192;
  Bitmap b(w, h);
  // Distances are negative inside, so 120 - p.y keeps only what lies below y 120 and gives the
  // dome a flat top. The picture's lower edge cuts off the rest of the circle.
  fill(b, [](Vec2 p) { return intersect(circle(p, {96, 170}, 70), 120 - p.y); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 170, 60)}, {1, rgb(200, 90, 30)}}, (p.y - 100) / 90);
  });
  fill(b, [](Vec2 p) { return ring(p, {96, 170}, 54, 6); }, rgb(255, 220, 120, 200));
  return b;
}

Bitmap pot() {
  const int w = 160, h = 96;
  Bitmap b(w, h);
  fill(b, [](Vec2 p) { return intersect(ellipse(p, {80, 20}, {74, 76}), p.y > 14 ? -1.f : p.y - 14); }, [](Vec2 p) {
    return gradient({{0, rgb(120, 80, 200)}, {1, rgb(60, 30, 120)}}, p.y / 96);
  });
  // The dark opening goes over the light rim and is 1 px lower, leaving a lip of 10 px at the
  // sides, 5 px at the back and 3 px in front.
  fill(b, [](Vec2 p) { return ellipse(p, {80, 16}, {76, 12}); }, rgb(180, 150, 255));
  fill(b, [](Vec2 p) { return ellipse(p, {80, 17}, {66, 8}); }, rgb(40, 20, 80));
  return b;
}

Bitmap luckyWheel() {
  const int s = 512;
  Bitmap b(s, s);
  const Vec2 c{256, 256};
  fill(b, [=](Vec2 p) { return circle(p, c, 250); }, rgb(200, 60, 30));
  fill(b, [=](Vec2 p) { return circle(p, c, 224); }, [=](Vec2 p) {
    // Turns the angle into a segment number. The extra 1/16 turn centres segments on multiples of
    // 45 degrees: straight right gives a = 0.5625, a * 8 = 4.5, segment 4. Straight left can give
    // 8.5, which the remainder wraps to segment 0, the same as the 0.5 from the other side of the
    // seam.
    float a = std::atan2(p.y - c.y, p.x - c.x) / (2 * engine::kPi) + 0.5f + 1.f / 16;
    int seg = int(a * 8) % 8;
    Color base = seg % 2 ? rgb(255, 236, 190) : rgb(250, 110, 80);
    float d = (p - c).length() / 224;
    return mix(lighten(base, 0.2f), base, d);
  });
  for (int i = 0; i < 8; ++i) {
    // Dividers lie half a segment off the multiples of 45 degrees, exactly where the colour
    // changes above.
    float a = (i * 45.f + 22.5f) * engine::kDeg2Rad;
    Vec2 e = c + Vec2{std::cos(a), std::sin(a)} * 224;
    fill(b, [=](Vec2 p) { return capsule(p, c, e, 2.5f); }, rgb(255, 220, 120));
  }
  for (int i = 0; i < 16; ++i) {
    float a = i * 22.5f * engine::kDeg2Rad;
    // Radius 237 is the middle of the rim between 224 and 250. Odd studs, the paler ones, fall on
    // the dividers and even ones on the segment centres.
    Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * 237;
    fill(b, [=](Vec2 p) { return circle(p, at, 7); }, i % 2 ? rgb(255, 250, 200) : rgb(255, 200, 60));
  }
  // Painted last to hide the point where the eight dividers meet.
  glossyBall(b, c, 40, rgb(255, 190, 40));
  return b;
}

Bitmap wheelPointer() {
  Bitmap b(96, 128);
  // At y 60 the disc is about 34.5 px wide to each side and the triangle 34, so the triangle's
  // upper corners stay hidden in the disc and the outline has no step.
  fill(b, [](Vec2 p) { return unite(circle(p, {48, 44}, 38), polygon(p, {{14, 60}, {48, 124}, {82, 60}})); },
       [](Vec2 p) { return gradient({{0, rgb(255, 230, 120)}, {1, rgb(230, 140, 20)}}, p.y / 128); });
  fill(b, [](Vec2 p) { return circle(p, {48, 44}, 18); }, rgb(220, 50, 40));
  gloss(b, {48, 44}, 36, 0.6f);
  return b;
}

}  // namespace

void addUiPictures(std::vector<PictureDef>& out) {
  // The rounded corners, shadow included, end within 38 px of the sides and 42 px of the top and
  // bottom, so stretching the middle leaves them undistorted.
  const engine::Border buttonBorder{40, 44, 40, 44};
  const std::pair<const char*, Color> buttons[] = {{"button_green", rgb(70, 200, 60)},  {"button_orange", rgb(255, 150, 30)},
                                                   {"button_red", rgb(240, 70, 60)},    {"button_blue", rgb(50, 140, 250)},
                                                   {"button_grey", rgb(150, 150, 160)}, {"button_yellow", rgb(255, 205, 40)}};
  for (auto& [name, color] : buttons) {
    // Lambdas could not capture a structured binding before C++20, hence the plain copy. It is
    // captured by value because the generator outlives this local array.
    Color c = color;
    out.push_back({name, pictureInfo(160, 104, 100, buttonBorder), [c] { return button(c); }});
  }
  out.push_back({"panel", pictureInfo(192, 192, 100, {60, 60, 60, 60}), panel});
  out.push_back({"panel_dark", pictureInfo(96, 96, 100, {30, 30, 30, 30}), darkPanel});
  out.push_back({"hud_band", pictureInfo(712, 156, 100), [] { return hudPanel(712, 156); }});
  out.push_back({"hud_chip", pictureInfo(176, 62, 100), [] { return hudPanel(176, 62); }});
  out.push_back({"bar_bg", pictureInfo(200, 40, 100, {20, 20, 20, 20}), [] { return bar(false); }});
  out.push_back({"bar_fill", pictureInfo(200, 40, 100, {20, 20, 20, 20}), [] { return bar(true); }});
  out.push_back({"toggle_box", pictureInfo(64, 64, 100), [] {
                   Bitmap b(64, 64);
                   fill(b, [](Vec2 p) { return roundRect(p, {32, 32}, {29, 29}, 12); }, rgb(120, 100, 160));
                   fill(b, [](Vec2 p) { return roundRect(p, {32, 32}, {24, 24}, 9); }, rgb(255, 255, 255));
                   return b;
                 }});
  out.push_back({"checkmark", pictureInfo(64, 64, 100), [] {
                   Bitmap b(64, 64);
                   // Both strokes share the point {27, 48}, so their round ends merge into a
                   // smooth corner.
                   fill(b, [](Vec2 p) { return unite(capsule(p, {14, 34}, {27, 48}, 6), capsule(p, {27, 48}, {52, 16}, 6)); },
                        rgb(60, 190, 60));
                   return b;
                 }});
  out.push_back({"input_field", pictureInfo(96, 64, 100, {24, 24, 24, 24}), [] {
                   Bitmap b(96, 64);
                   fill(b, [](Vec2 p) { return roundRect(p, {48, 32}, {46, 30}, 20); }, rgb(190, 180, 210));
                   fill(b, [](Vec2 p) { return roundRect(p, {48, 32}, {43, 27}, 17); }, rgb(255, 255, 255));
                   return b;
                 }});
  out.push_back({"circle", pictureInfo(128, 128, 100), [] {
                   Bitmap b(128, 128);
                   fill(b, [](Vec2 p) { return circle(p, {64, 64}, 62); }, Color::white());
                   return b;
                 }});
  // The keyboard's focus around a button: a gold band with a dark rim, seen on any face.
  out.push_back({"focus_ring", pictureInfo(96, 96, 100, {40, 40, 40, 40}), [] {
                   Bitmap b(96, 96);
                   // The dark band is 12 px wide and the gold one 6 px, centred in it, which
                   // leaves 3 px of dark on either side. The middle stays transparent so the
                   // button shows through.
                   fill(b, [](Vec2 p) { return subtract(roundRect(p, {48, 48}, {47, 47}, 40), roundRect(p, {48, 48}, {35, 35}, 28)); },
                        rgb(60, 30, 0, 230));
                   fill(b, [](Vec2 p) { return subtract(roundRect(p, {48, 48}, {44, 44}, 37), roundRect(p, {48, 48}, {38, 38}, 31)); },
                        rgb(255, 220, 60));
                   return b;
                 }});
  out.push_back({"ring", pictureInfo(128, 128, 100), [] {
                   Bitmap b(128, 128);
                   fill(b, [](Vec2 p) { return ring(p, {64, 64}, 56, 10); }, Color::white());
                   return b;
                 }});
  out.push_back({"particle_dot", pictureInfo(32, 32, 100), [] {
                   Bitmap b(32, 32);
                   glow(b, {16, 16}, 16, Color::white());
                   fill(b, [](Vec2 p) { return circle(p, {16, 16}, 4); }, alpha(Color::white(), 0.9f));
                   return b;
                 }});
  out.push_back({"particle_star", pictureInfo(32, 32, 100), [] {
                   Bitmap b(32, 32);
                   glow(b, {16, 16}, 12, alpha(Color::white(), 0.6f));
                   // Four points with a small inner radius make a thin sparkle whose tips reach
                   // past the 12 px glow.
                   fill(b, [](Vec2 p) { return star(p, {16, 16}, 15, 3.5f, 4); }, Color::white());
                   return b;
                 }});
  out.push_back({"glow", pictureInfo(128, 128, 100), [] {
                   Bitmap b(128, 128);
                   glow(b, {64, 64}, 64, Color::white());
                   return b;
                 }});
  out.push_back({"aim_dot", pictureInfo(24, 24, 100), [] {
                   Bitmap b(24, 24);
                   fill(b, [](Vec2 p) { return circle(p, {12, 12}, 8); }, Color::white());
                   return b;
                 }});
  out.push_back({"background", pictureInfo(720, 1280, 100), background});
  out.push_back({"launcher", pictureInfo(192, 192, 100), launcher});
  out.push_back({"launcher_barrel", pictureInfo(192, 192, 100), launcherBarrel});
  out.push_back({"pot", pictureInfo(160, 96, 100), pot});
  out.push_back({"lucky_wheel", pictureInfo(512, 512, 100), luckyWheel});
  out.push_back({"wheel_pointer", pictureInfo(96, 128, 100), wheelPointer});
}

}  // namespace art
