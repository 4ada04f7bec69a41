// Pictures of the work screens: the job icons, the tasks icon, the experience bar, the red
// point, the collected mark and the level-up burst.
#include <cmath>

#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

float shoppingBag(Vec2 p) {
  float bag = polygon(p, {{38, 52}, {90, 52}, {96, 102}, {32, 102}});
  // Only the upper half of the ring survives, since p.y - 52 is negative above y 52; that is the
  // top edge of the bag, so the handle stands on it.
  float handle = intersect(ring(p, {64, 52}, 15, 5), p.y - 52);
  return unite(subtract(bag, circle(p, {64, 70}, 5)), handle);
}

float coffee(Vec2 p) {
  float cup = roundRect(p, {58, 76}, {22, 20}, 7);
  // Keeps the ring right of x 74, and the cup reaches to x 80, so the cut ends are hidden under
  // the cup.
  float handle = intersect(ring(p, {82, 74}, 10, 5), 74 - p.x);
  float steam = unite(capsule(p, {50, 34}, {50, 46}, 3.5f), capsule(p, {64, 30}, {64, 46}, 3.5f));
  return unite(unite(cup, handle), unite(steam, roundRect(p, {58, 100}, {28, 3}, 2)));
}

float laptop(Vec2 p) {
  float screen = subtract(roundRect(p, {64, 58}, {28, 20}, 4), roundRect(p, {64, 58}, {22, 14}, 2));
  float base = polygon(p, {{30, 84}, {98, 84}, {106, 94}, {22, 94}});
  return unite(screen, base);
}

float wrench(Vec2 p) {
  float handle = capsule(p, {42, 90}, {76, 56}, 7);
  // Turning the point about (90, 40) before measuring tilts the rectangle in place. The slot is
  // taken out before the handle is joined, so it cuts only the head.
  float head = subtract(circle(p, {82, 48}, 17), roundRect(engine::rotate(p - Vec2{90, 40}, -45) + Vec2{90, 40}, {90, 40}, {6, 12}, 2));
  return unite(handle, head);
}

float truck(Vec2 p) {
  float cargo = roundRect(p, {54, 64}, {26, 18}, 3);
  float cab = polygon(p, {{82, 50}, {98, 50}, {106, 66}, {106, 82}, {82, 82}});
  float window = polygon(p, {{86, 54}, {96, 54}, {101, 64}, {86, 64}});
  float wheels = unite(circle(p, {42, 88}, 9), circle(p, {90, 88}, 9));
  // The window is cut from the joined cargo and cab, and the wheels come after so the cut cannot
  // touch them.
  return unite(subtract(unite(cargo, cab), window), wheels);
}

float crown(Vec2 p) {
  float top = polygon(p, {{30, 82}, {34, 44}, {50, 62}, {64, 38}, {78, 62}, {94, 44}, {98, 82}});
  float band = roundRect(p, {64, 90}, {34, 6}, 3);
  return unite(unite(top, band), unite(circle(p, {34, 42}, 5), unite(circle(p, {64, 34}, 5), circle(p, {94, 42}, 5))));
}

float clipboard(Vec2 p) {
  float board = subtract(roundRect(p, {64, 70}, {28, 34}, 5), roundRect(p, {64, 72}, {22, 27}, 2));
  float clip = roundRect(p, {64, 38}, {12, 6}, 3);
  // Larger than any distance here, so the first unite replaces it; three lines then land at y 60,
  // 74 and 88.
  float lines = 1e9f;
  for (int i = 0; i < 3; ++i) lines = unite(lines, roundRect(p, {68, 60.f + i * 14.f}, {12, 2.5f}, 1));
  float ticks = 1e9f;
  for (int i = 0; i < 3; ++i) ticks = unite(ticks, circle(p, {50, 60.f + i * 14.f}, 3.5f));
  return unite(unite(board, clip), unite(lines, ticks));
}

float checkMark(Vec2 p) { return unite(capsule(p, {40, 66}, {56, 82}, 8), capsule(p, {56, 82}, {90, 46}, 8)); }

Bitmap redPoint() {
  Bitmap b(40, 40);
  fill(b, [](Vec2 p) { return circle(p, {20, 21}, 18); }, rgb(120, 10, 20, 200));
  fill(b, [](Vec2 p) { return circle(p, {20, 20}, 18); }, Color::white());
  fill(b, [](Vec2 p) { return circle(p, {20, 20}, 14); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 110, 90)}, {1, rgb(220, 20, 30)}}, p.y / 40);
  });
  fill(b, [](Vec2 p) { return ellipse(p, {15, 14}, {5, 3}, -30); }, alpha(Color::white(), 0.7f));
  return b;
}

// A gold bar for the wallet points, sliced like bar_fill.
Bitmap expFill() {
  Bitmap b(200, 40);
  fill(b, [](Vec2 p) { return roundRect(p, {100, 20}, {96, 15}, 15); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 240, 140)}, {0.5f, rgb(255, 190, 40)}, {1, rgb(230, 120, 20)}}, (p.y - 5) / 30);
  });
  fill(b, [](Vec2 p) { return roundRect(p, {100, 13}, {88, 4}, 4); }, alpha(Color::white(), 0.5f));
  return b;
}

// Rays of light around a bright centre, for the level-up moment.
Bitmap burst() {
  const int s = 256;
  Bitmap b(s, s);
  const Vec2 c{128, 128};
  fill(b, [=](Vec2 p) {
    Vec2 d = p - c;
    float a = std::atan2(d.y, d.x);
    float ray = std::cos(a * 12.f);  // twelve rays
    float r = std::sqrt(d.x * d.x + d.y * d.y);
    // Rays are where the cosine passes 0.55, about 4.7 degrees to either side of each middle.
    // There the distance runs out to radius 124 with a soft end; elsewhere the constant 1 means no
    // coverage, so the long sides are hard.
    return ray > 0.55f ? r - 124.f : 1.f;
  }, [=](Vec2 p) {
    Vec2 d = p - c;
    float r = std::sqrt(d.x * d.x + d.y * d.y) / 124.f;
    // Fades to 0 at radius 124. Pixels on the soft end can have r above 1, and alpha clamps the
    // negative result.
    return alpha(mix(rgb(255, 250, 200), rgb(255, 180, 40), r), 0.85f * (1 - r));
  });
  glow(b, c, 90, rgb(255, 236, 150));
  fill(b, [=](Vec2 p) { return star(p, c, 30, 12, 4); }, alpha(Color::white(), 0.9f));
  return b;
}

// A gold arrow to the right: from the level left to the level reached.
Bitmap arrow() {
  Bitmap b(128, 96);
  const std::vector<Vec2> outline{{10, 34}, {70, 34}, {70, 12}, {118, 48}, {70, 84}, {70, 62}, {10, 62}};
  // Moving the sample point up by 3 moves the arrow down by 3, as a shadow. Capturing outline by
  // reference works because fill is done with the shape when it returns.
  fill(b, [&](Vec2 p) { return polygon(p - Vec2{0, 3}, outline); }, rgb(170, 90, 10));
  fill(b, [&](Vec2 p) { return polygon(p, outline); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 240, 140)}, {1, rgb(240, 150, 20)}}, p.y / 96);
  });
  return b;
}

}  // namespace

void addWorkPictures(std::vector<PictureDef>& out) {
  auto i128 = pictureInfo(128, 128);
  struct Job {
    Color color;
    float (*shape)(Vec2);
  };
  const Job jobs[] = {{rgb(230, 140, 60), shoppingBag}, {rgb(160, 100, 60), coffee}, {rgb(70, 130, 220), laptop},
                      {rgb(110, 120, 140), wrench}, {rgb(60, 170, 110), truck},  {rgb(240, 180, 30), crown}};
  // The number comes from the order of jobs, item1 to item6, so a new entry in the middle renames
  // those after it.
  int n = 1;
  for (const Job& j : jobs) {
    // The jobs array ends with this function, so the lambda holds its own colour and shape
    // pointer.
    Job copy = j;
    out.push_back({"WorkSys/pic/item" + std::to_string(n++), i128, [copy] { return badge(copy.color, copy.shape); }});
  }
  out.push_back({"icon_tasks", i128, [] { return badge(rgb(90, 120, 230), clipboard); }});
  out.push_back({"wk_done", i128, [] { return badge(rgb(70, 190, 90), checkMark); }});
  out.push_back({"red_point", pictureInfo(40, 40), redPoint});
  // The border of 20 takes in the round ends, which stop at 4 + 15 = 19.
  out.push_back({"wk_exp_fill", pictureInfo(200, 40, 100, {20, 20, 20, 20}), expFill});
  out.push_back({"wk_arrow", pictureInfo(128, 96), arrow});
  out.push_back({"wk_levelup_burst", pictureInfo(256, 256), burst});
}

}  // namespace art
