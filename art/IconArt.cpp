/*
 * Paints the game's icons, coins, stars and packets from signed distances: a shape gives a value
 * below zero inside and above zero outside, and each fill lays one colour or gradient over what is
 * already there, so the order of fills is the stacking order. The symbol functions only compute a
 * distance for a point on a 128 x 128 grid with y growing downwards; badge turns such a function
 * into a finished picture. Registration at the end stores functions that paint later, so nothing
 * is drawn while the list is being built.
 */
#include <cmath>

#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

// Centre of the 128 x 128 pictures. Several symbols below use plain numbers laid out round this
// point, so changing it alone would move the disc and leave those symbols behind.
constexpr Vec2 kC{64, 64};

// Both variants share one centre and nearly the same outer radius (60 and 61), so one can replace
// the other on screen without a jump.
Bitmap goldStar(bool empty) {
  Bitmap b(128, 128);
  const Vec2 c{64, 68};
  if (empty) {
    fill(b, [=](Vec2 p) { return star(p, c, 60, 27, 5); }, rgb(60, 50, 90, 230));
    fill(b, [=](Vec2 p) { return star(p, c, 50, 21, 5); }, rgb(120, 110, 150, 200));
    return b;
  }
  fill(b, [=](Vec2 p) { return star(p, c, 61, 28, 5); }, rgb(200, 100, 10));
  fill(b, [=](Vec2 p) { return star(p, c, 53, 23, 5); }, [=](Vec2 p) {
    // Maps y 10 to 0 and y 120 to 1, which brackets the star: its centre is at y 68 and its radius
    // 53, so it starts no higher than y 15.
    return gradient({{0, rgb(255, 250, 170)}, {0.5f, rgb(255, 214, 40)}, {1, rgb(245, 160, 20)}}, (p.y - 10) / 110);
  });
  // p.x - c.x is below zero left of the centre, so the intersection keeps the left half and
  // lightens it like a facet.
  fill(b, [=](Vec2 p) { return intersect(star(p, c, 53, 23, 5), p.x - c.x); }, rgb(255, 255, 255, 50));
  fill(b, [](Vec2 p) { return ellipse(p, {50, 46}, {9, 5}, -30); }, rgb(255, 255, 255, 200));
  return b;
}

Bitmap coin() {
  Bitmap b(128, 128);
  // The dark copy sits 3 pixels lower and ends at 64 + 3 + 60 = 127, just inside the picture; a
  // larger radius or offset would be cut off.
  fill(b, [](Vec2 p) { return circle(p, kC + Vec2{0, 3}, 60); }, rgb(170, 90, 10));
  fill(b, [](Vec2 p) { return circle(p, kC, 60); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 240, 140)}, {0.5f, rgb(255, 200, 40)}, {1, rgb(220, 140, 20)}}, p.y / 128);
  });
  fill(b, [](Vec2 p) { return ring(p, kC, 46, 5); }, rgb(210, 130, 20));
  fill(b, [](Vec2 p) { return star(p, kC + Vec2{0, 2}, 30, 13, 5); }, rgb(230, 150, 20));
  fill(b, [](Vec2 p) { return star(p, kC, 30, 13, 5); }, rgb(255, 236, 120));
  gloss(b, kC, 60, 0.55f);
  return b;
}

Bitmap cash() {
  Bitmap b(160, 96);
  const Vec2 c{80, 48};
  // A second note peeks out behind the first. Its far corner is at 80 + 6 + 70 = 156 and 48 + 6 +
  // 38 = 92, within 160 x 96.
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{6, 6}, {70, 38}, 6); }, rgb(40, 120, 60));
  fill(b, [=](Vec2 p) { return roundRect(p, c, {70, 38}, 6); }, rgb(120, 210, 120));
  fill(b, [=](Vec2 p) { return subtract(roundRect(p, c, {64, 32}, 4), roundRect(p, c, {60, 28}, 3)); },
       rgb(60, 150, 80));
  fill(b, [=](Vec2 p) { return circle(p, c, 20); }, rgb(70, 160, 90));
  fill(b, [=](Vec2 p) { return circle(p, c, 14); }, rgb(180, 240, 170));
  return b;
}

Bitmap gem() {
  Bitmap b(128, 128);
  std::vector<Vec2> outline{{24, 46}, {44, 22}, {84, 22}, {104, 46}, {64, 110}};
  // The whole outline goes down first; the facets then cover it except for two triangles at the
  // upper sides, which keep this darker blue. The facets reuse the outline's corners, so move a
  // corner in each polygon that has it.
  fill(b, [&](Vec2 p) { return polygon(p, outline); }, rgb(30, 140, 220));
  fill(b, [](Vec2 p) { return polygon(p, {{24, 46}, {104, 46}, {64, 110}}); }, rgb(60, 190, 250));
  fill(b, [](Vec2 p) { return polygon(p, {{44, 46}, {84, 46}, {64, 110}}); }, rgb(150, 230, 255));
  fill(b, [](Vec2 p) { return polygon(p, {{44, 22}, {84, 22}, {72, 46}, {56, 46}}); }, rgb(180, 240, 255));
  return b;
}

}  // namespace

// Two circles for the lobes and a triangle for the point, scaled by s about c. The centres are
// 0.26 s off the axis with radius 0.3 s, so the lobes overlap but leave a notch on top. The heart
// spans 1.12 s across: 112 pixels for s = 100. It stands outside the unnamed namespace, so other
// files can link to it.
float heartShape(Vec2 p, Vec2 c, float s) {
  float l = circle(p, c + Vec2{-0.26f, -0.14f} * s, 0.3f * s);
  float r = circle(p, c + Vec2{0.26f, -0.14f} * s, 0.3f * s);
  float v = polygon(p, {c + Vec2{-0.54f, -0.05f} * s, c + Vec2{0.54f, -0.05f} * s, c + Vec2{0, 0.52f} * s});
  return unite(unite(l, r), v);
}

namespace {

Bitmap heart() {
  Bitmap b(128, 128);
  fill(b, [](Vec2 p) { return heartShape(p, kC + Vec2{0, 4}, 110); }, rgb(170, 20, 50));
  fill(b, [](Vec2 p) { return heartShape(p, kC, 100); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 120, 140)}, {1, rgb(230, 30, 60)}}, p.y / 128);
  });
  fill(b, [](Vec2 p) { return ellipse(p, {44, 40}, {12, 7}, -35); }, rgb(255, 255, 255, 190));
  return b;
}

Bitmap redPack() {
  Bitmap b(160, 208);
  const Vec2 c{80, 104};
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, 5}, {74, 98}, 14); }, rgb(120, 10, 20));
  fill(b, [=](Vec2 p) { return roundRect(p, c, {74, 98}, 14); }, [=](Vec2 p) {
    return gradient({{0, rgb(250, 80, 60)}, {1, rgb(200, 24, 34)}}, p.y / 208);
  });
  // The flap is the part of the body inside a wide ellipse centred at y 12. Its lower edge hangs
  // to y 84 in the middle and rises towards the sides, and the clasp painted next covers the
  // lowest part.
  fill(b, [=](Vec2 p) { return intersect(roundRect(p, c, {74, 98}, 14), ellipse(p, c + Vec2{0, -92}, {118, 72})); },
       rgb(226, 46, 44));
  fill(b, [=](Vec2 p) { return circle(p, c + Vec2{0, -22}, 30); }, rgb(200, 120, 20));
  fill(b, [=](Vec2 p) { return circle(p, c + Vec2{0, -24}, 28); }, [=](Vec2 p) {
    return gradient({{0, rgb(255, 240, 140)}, {1, rgb(250, 180, 40)}}, (p.y - 50) / 60);
  });
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, -24}, {10, 10}, 2); }, rgb(220, 60, 40));
  return b;
}

float calendar(Vec2 p) {
  // The window is cut out before the day marks are joined in; the other way round, the cut would
  // remove the marks too.
  float body = subtract(roundRect(p, {64, 70}, {32, 28}, 6), roundRect(p, {64, 76}, {26, 18}, 3));
  float top = roundRect(p, {64, 46}, {32, 6}, 4);
  float rings = unite(capsule(p, {50, 34}, {50, 44}, 4), capsule(p, {78, 34}, {78, 44}, 4));
  float marks = unite(unite(roundRect(p, {52, 72}, {5, 4}, 1), roundRect(p, {66, 72}, {5, 4}, 1)),
                      unite(roundRect(p, {52, 84}, {5, 4}, 1), roundRect(p, {80, 72}, {5, 4}, 1)));
  return unite(unite(body, top), unite(rings, marks));
}

float wheel(Vec2 p) {
  float rim = ring(p, kC, 32, 8);
  // Larger than any distance in the picture, so the first union simply takes the first spoke.
  float spokes = 1e9f;
  for (int i = 0; i < 4; ++i) {
    float a = i * 45.f * engine::kDeg2Rad;
    // Each capsule runs through the centre to both sides, so four steps of 45 degrees give eight
    // spokes.
    Vec2 d{std::cos(a) * 30, std::sin(a) * 30};
    spokes = unite(spokes, capsule(p, kC - d, kC + d, 3.5f));
  }
  return unite(unite(rim, spokes), circle(p, kC, 8));
}

float gift(Vec2 p) {
  float box = roundRect(p, {64, 76}, {30, 22}, 4);
  float lid = roundRect(p, {64, 50}, {34, 8}, 3);
  // The ribbon is a gap, not a colour: a vertical slit and a thin horizontal one below the lid.
  // The bow is joined after the cut, since the vertical slit reaches up to y 26 and would split
  // it.
  float cut = unite(roundRect(p, {64, 66}, {5, 40}, 0), roundRect(p, {64, 62}, {40, 2}, 0));
  float bow = unite(ellipse(p, {52, 36}, {12, 8}, 25), ellipse(p, {76, 36}, {12, 8}, -25));
  return unite(subtract(unite(box, lid), cut), subtract(bow, circle(p, {64, 40}, 3)));
}

float clock(Vec2 p) {
  float face = ring(p, kC, 30, 8);
  float hands = unite(capsule(p, kC, kC + Vec2{0, -20}, 4), capsule(p, kC, kC + Vec2{15, 6}, 4));
  return unite(face, hands);
}

float wallet(Vec2 p) {
  float body = roundRect(p, {62, 68}, {32, 24}, 7);
  float clasp = roundRect(p, {88, 68}, {12, 9}, 4);
  // The clasp covers the slot cut in the body, but the slot is still needed: without it the body
  // would fill the clasp's round hole.
  return unite(subtract(body, roundRect(p, {90, 68}, {9, 6}, 3)), subtract(clasp, circle(p, {88, 68}, 3)));
}

float briefcase(Vec2 p) {
  float body = roundRect(p, {64, 72}, {34, 24}, 6);
  float handle = subtract(roundRect(p, {64, 44}, {14, 10}, 4), roundRect(p, {64, 46}, {8, 6}, 2));
  return subtract(unite(body, handle), roundRect(p, {64, 70}, {34, 2}, 0));
}

float person(Vec2 p) {
  float head = circle(p, {56, 46}, 14);
  // Keeps what lies above y 92, so a circle centred at y 96 becomes a dome of shoulders with a
  // flat base.
  float body = intersect(circle(p, {56, 96}, 28), p.y - 92);
  float plus = unite(roundRect(p, {92, 54}, {12, 3.5f}, 1.5f), roundRect(p, {92, 54}, {3.5f, 12}, 1.5f));
  return unite(unite(head, body), plus);
}

float share(Vec2 p) {
  Vec2 a{44, 64}, b{84, 42}, c{84, 86};
  return unite(unite(unite(circle(p, a, 10), circle(p, b, 10)), circle(p, c, 10)),
               unite(capsule(p, a, b, 3.5f), capsule(p, a, c, 3.5f)));
}

float play(Vec2 p) { return polygon(p, {{50, 38}, {92, 64}, {50, 90}}); }

float gear(Vec2 p) {
  float body = circle(p, kC, 24);
  for (int i = 0; i < 8; ++i) {
    // Turns the sample point back instead of turning the tooth, so one upright box at the right
    // serves for eight teeth. A tooth covers 20 to 36 pixels from the centre and the body reaches
    // 24, so they overlap without a seam.
    body = unite(body, roundRect(engine::rotate(p - kC, -i * 45.f) + kC, kC + Vec2{28, 0}, {8, 7}, 2));
  }
  return subtract(body, circle(p, kC, 10));
}

float speaker(Vec2 p) {
  return unite(roundRect(p, {44, 64}, {9, 12}, 2), polygon(p, {{44, 58}, {66, 36}, {66, 92}, {44, 70}}));
}

float soundOn(Vec2 p) {
  float waves = unite(ring(p, {62, 64}, 16, 5), ring(p, {62, 64}, 28, 5));
  // 72 - p.x is below zero right of x 72, which leaves only arcs of the two rings, clear of the
  // speaker's edge at x 66.
  return unite(speaker(p), intersect(waves, 72 - p.x));
}

float soundOff(Vec2 p) {
  float x = unite(capsule(p, {76, 52}, {96, 76}, 4), capsule(p, {76, 76}, {96, 52}, 4));
  return unite(speaker(p), x);
}

float music(Vec2 p) {
  float heads = unite(ellipse(p, {48, 86}, {12, 9}, -20), ellipse(p, {84, 78}, {12, 9}, -20));
  float stems = unite(roundRect(p, {58, 60}, {3, 26}, 1), roundRect(p, {94, 52}, {3, 26}, 1));
  // The beam's ends match the stems' outer edges (58 - 3 = 55 and 94 + 3 = 97) and its top corners
  // match their tops, y 34 and 26; move them together.
  float beam = polygon(p, {{55, 34}, {97, 26}, {97, 38}, {55, 46}});
  return unite(unite(heads, stems), beam);
}

float closeMark(Vec2 p) { return unite(capsule(p, {42, 42}, {86, 86}, 8), capsule(p, {86, 42}, {42, 86}, 8)); }

float lock(Vec2 p) {
  float body = roundRect(p, {64, 76}, {26, 20}, 5);
  // Only the ring above y 58 is kept. The legs stand at 64 - 16 = 48 and 64 + 16 = 80, on the
  // ring's radius, and carry it down into the body.
  float shackle = intersect(ring(p, {64, 56}, 16, 7), p.y - 58);
  float legs = unite(roundRect(p, {48, 60}, {3.5f, 4}, 0), roundRect(p, {80, 60}, {3.5f, 4}, 0));
  return subtract(unite(unite(body, shackle), legs), circle(p, {64, 74}, 5));
}

float pauseBars(Vec2 p) { return unite(roundRect(p, {50, 64}, {9, 26}, 4), roundRect(p, {78, 64}, {9, 26}, 4)); }

float aim(Vec2 p) {
  float r = unite(ring(p, kC, 26, 6), circle(p, kC, 6));
  float ticks = unite(unite(roundRect(p, {64, 30}, {3, 10}, 1), roundRect(p, {64, 98}, {3, 10}, 1)),
                      unite(roundRect(p, {30, 64}, {10, 3}, 1), roundRect(p, {98, 64}, {10, 3}, 1)));
  return unite(r, ticks);
}

// The lower arrow is the upper one turned half round (64, 64): the tip at (96, 50) becomes (32,
// 78). Change both to keep the symmetry.
float swapArrows(Vec2 p) {
  float top = unite(roundRect(p, {60, 50}, {22, 5}, 2), polygon(p, {{80, 38}, {96, 50}, {80, 62}}));
  float bottom = unite(roundRect(p, {68, 78}, {22, 5}, 2), polygon(p, {{48, 66}, {32, 78}, {48, 90}}));
  return unite(top, bottom);
}

float cashOut(Vec2 p) {
  float note = subtract(roundRect(p, {64, 68}, {34, 22}, 4), roundRect(p, {64, 68}, {28, 16}, 2));
  return unite(note, circle(p, {64, 68}, 9));
}


}  // namespace

// Disc, rim, then the symbol twice: a darker copy and the coloured one over it. The symbol should
// fit the disc of radius 60, as nothing clips it. One that is positive everywhere, such as a
// constant 1, leaves a blank badge for the caller to paint on.
Bitmap badge(Color base, const Shape& symbol, Color symbolColor) {
  Bitmap b(128, 128);
  fill(b, [](Vec2 p) { return circle(p, kC + Vec2{0, 3}, 60); }, darken(base, 0.45f));
  fill(b, [](Vec2 p) { return circle(p, kC, 60); }, [=](Vec2 p) {
    return gradient({{0, lighten(base, 0.3f)}, {1, darken(base, 0.12f)}}, p.y / 128);
  });
  fill(b, [](Vec2 p) { return ring(p, kC, 56, 3); }, alpha(Color::white(), 0.45f));
  // Reading the symbol 3 pixels higher draws it 3 pixels lower: the pixel at y 67 takes the value
  // for y 64.
  fill(b, [&](Vec2 p) { return symbol(p + Vec2{0, -3}); }, darken(base, 0.35f));
  fill(b, symbol, symbolColor);
  return b;
}

void addIconPictures(std::vector<PictureDef>& out) {
  auto i128 = pictureInfo(128, 128);
  out.push_back({"star", i128, [] { return goldStar(false); }});
  out.push_back({"star_empty", i128, [] { return goldStar(true); }});
  out.push_back({"coin", i128, coin});
  out.push_back({"cash", pictureInfo(160, 96), cash});
  out.push_back({"gem", i128, gem});
  out.push_back({"heart", i128, heart});
  out.push_back({"redpack", pictureInfo(160, 208), redPack});
  struct Icon {
    const char* name;
    Color color;
    // A plain function pointer is enough because the symbols capture nothing; it becomes a Shape
    // when badge is called.
    float (*shape)(Vec2);
  };
  const Icon icons[] = {
      {"icon_signin", rgb(255, 120, 80), calendar},   {"icon_wheel", rgb(250, 80, 120), wheel},
      {"icon_gift", rgb(240, 70, 70), gift},          {"icon_bonus", rgb(255, 170, 30), clock},
      {"icon_wallet", rgb(60, 180, 90), wallet},      {"icon_cashout", rgb(40, 170, 120), cashOut},
      {"icon_work", rgb(150, 100, 220), briefcase},   {"icon_invite", rgb(60, 150, 250), person},
      {"icon_share", rgb(40, 190, 200), share},       {"icon_video", rgb(250, 90, 60), play},
      {"icon_settings", rgb(120, 130, 160), gear},    {"icon_sound_on", rgb(70, 160, 240), soundOn},
      {"icon_sound_off", rgb(150, 150, 160), soundOff}, {"icon_music", rgb(180, 90, 230), music},
      {"icon_close", rgb(240, 80, 70), closeMark},    {"icon_lock", rgb(130, 120, 150), lock},
      {"boost_aim", rgb(255, 140, 40), aim},          {"boost_switch", rgb(60, 170, 240), swapArrows},
      {"icon_pause", rgb(255, 160, 40), pauseBars},
  };
  for (const auto& ic : icons) {
    // The stored function runs after this table is gone, so it must hold its own copy; capturing
    // ic by reference would leave it dangling.
    Icon copy = ic;
    out.push_back({ic.name, i128, [copy] { return badge(copy.color, copy.shape); }});
  }
}

}  // namespace art
