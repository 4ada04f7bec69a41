// Pictures of the daily windows: the sign-in calendar's day card, its claimed stamp and choice
// frame, the mission rows and day tabs, the mission icons, the wheel's progress box and ticket.
#include <cmath>
#include <string>

#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;

// A day card: a cream card under a red band, sliced so it stretches.
Bitmap dayCard() {
  Bitmap b(120, 140);
  fill(b, [](Vec2 p) { return roundRect(p, {60, 73}, {56, 64}, 16); }, rgb(150, 70, 30, 120));
  fill(b, [](Vec2 p) { return roundRect(p, {60, 70}, {56, 64}, 16); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 250, 232)}, {1, rgb(250, 226, 180)}}, p.y / 140);
  });
  // Cutting the card's own outline at y = 36 gives the band the same rounded top corners; a
  // separate rectangle would have to match them by hand.
  fill(b, [](Vec2 p) { return intersect(roundRect(p, {60, 70}, {56, 64}, 16), p.y - 36); }, [](Vec2 p) {
    return gradient({{0, rgb(250, 110, 80)}, {1, rgb(210, 50, 40)}}, p.y / 36);
  });
  // The two tabs stand 24 pixels either side of the middle. They begin 2 pixels above the picture,
  // so its edge cuts their tops flat.
  for (float x : {36.f, 84.f}) fill(b, [x](Vec2 p) { return roundRect(p, {x, 10}, {5, 12}, 5); }, rgb(120, 60, 30));
  return b;
}

// Both strokes share the point (56, 84), so their round ends merge into a smooth corner. The
// coordinates assume a 128-pixel square.
float checkMark(Vec2 p) { return unite(capsule(p, {38, 66}, {56, 84}, 9), capsule(p, {56, 84}, {92, 44}, 9)); }

// The claimed stamp over a day: a tilted green seal with a tick.
Bitmap claimedStamp() {
  Bitmap b(128, 128);
  // The seal is slightly transparent, so the day beneath still shows faintly; the tick is solid.
  fill(b, [](Vec2 p) { return circle(p, {64, 64}, 58); }, alpha(rgb(40, 150, 70), 0.85f));
  fill(b, [](Vec2 p) { return ring(p, {64, 64}, 50, 3); }, alpha(Color::white(), 0.8f));
  fill(b, checkMark, Color::white());
  return b;
}

// The frame round the day that can be claimed now.
Bitmap chooseFrame() {
  // The picture is the day card's 120 x 140 plus 6 pixels on each side. Centred on the card at the
  // same scale, the frame overlaps the card's sides by 2 pixels and meets its top and bottom
  // edges.
  Bitmap b(132, 152);
  glow(b, {66, 76}, 70, alpha(rgb(255, 230, 90), 0.5f));
  fill(b, [](Vec2 p) { return subtract(roundRect(p, {66, 76}, {62, 72}, 18), roundRect(p, {66, 76}, {54, 64}, 14)); },
       [](Vec2 p) { return gradient({{0, rgb(255, 240, 130)}, {1, rgb(250, 170, 30)}}, p.y / 152); });
  return b;
}

// A mission row: a light card with a soft edge, sliced.
Bitmap rowCard() {
  Bitmap b(120, 80);
  fill(b, [](Vec2 p) { return roundRect(p, {60, 42}, {56, 36}, 14); }, rgb(170, 100, 50, 100));
  fill(b, [](Vec2 p) { return roundRect(p, {60, 40}, {56, 36}, 14); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 252, 240)}, {1, rgb(252, 236, 205)}}, p.y / 80);
  });
  return b;
}

// The two states differ in colour alone. Outline, shadow and highlight are the same, so switching
// a tab does not make it shift or change size.
Bitmap tab(bool on) {
  Bitmap b(120, 72);
  const Color top = on ? rgb(255, 120, 80) : rgb(250, 225, 190);
  const Color bottom = on ? rgb(215, 50, 40) : rgb(225, 185, 140);
  fill(b, [](Vec2 p) { return roundRect(p, {60, 38}, {56, 32}, 16); }, rgb(120, 60, 30, 110));
  fill(b, [](Vec2 p) { return roundRect(p, {60, 36}, {56, 32}, 16); },
       [=](Vec2 p) { return gradient({{0, top}, {1, bottom}}, p.y / 72); });
  fill(b, [](Vec2 p) { return roundRect(p, {60, 18}, {46, 6}, 6); }, alpha(Color::white(), 0.35f));
  return b;
}

// The strip under the selected day tab.
Bitmap strip() {
  Bitmap b(120, 16);
  fill(b, [](Vec2 p) { return roundRect(p, {60, 8}, {54, 5}, 5); }, rgb(255, 200, 40));
  return b;
}

float starShape(Vec2 p) { return star(p, {64, 66}, 34, 15, 5, -90); }
float flag(Vec2 p) {
  return unite(capsule(p, {44, 34}, {44, 98}, 5), polygon(p, {{46, 34}, {94, 48}, {46, 64}}));
}
// The triangle is a hole in the camera's body, not a second colour, because an icon is one shape
// in one colour.
float videoShape(Vec2 p) {
  return unite(subtract(roundRect(p, {58, 64}, {26, 20}, 6), polygon(p, {{50, 52}, {70, 64}, {50, 76}})),
               polygon(p, {{86, 56}, {100, 46}, {100, 82}, {86, 72}}));
}
float wheelShape(Vec2 p) {
  float d = ring(p, {64, 64}, 30, 5);
  // Each bar runs right across the wheel, so four of them 45 degrees apart make eight spokes.
  // Going on to a full turn would only draw the same bars again.
  for (int i = 0; i < 4; ++i) {
    float a = i * kPi / 4;
    Vec2 off{std::cos(a) * 30, std::sin(a) * 30};
    d = unite(d, capsule(p, Vec2{64, 64} - off, Vec2{64, 64} + off, 3));
  }
  return unite(d, circle(p, {64, 64}, 8));
}
float giftShape(Vec2 p) {
  float box = roundRect(p, {64, 74}, {28, 22}, 4);
  float lid = roundRect(p, {64, 50}, {32, 7}, 3);
  float bow = unite(ellipse(p, {52, 38}, {11, 7}, 25), ellipse(p, {76, 38}, {11, 7}, -25));
  // The ribbon is a slot 8 pixels wide from y = 42 to 102, long enough to split both the lid,
  // which starts at 43, and the box, which ends at 96.
  return subtract(unite(unite(box, lid), bow), roundRect(p, {64, 72}, {4, 30}, 0));
}
float packetShape(Vec2 p) {
  float body = roundRect(p, {64, 66}, {24, 32}, 5);
  // The inner subtract makes a ring from radius 5 to 9. Cutting that ring out of the body leaves a
  // solid disc in its middle as the seal.
  return subtract(body, subtract(circle(p, {64, 56}, 9), circle(p, {64, 56}, 5)));
}

// A treasure chest for a progress box, shut or lit.
Bitmap chest() {
  Bitmap b(128, 128);
  fill(b, [](Vec2 p) { return roundRect(p, {64, 86}, {46, 28}, 6); }, [](Vec2 p) {
    // The box spans y = 58 to 114, so this runs exactly from 0 to 1 over its height.
    return gradient({{0, rgb(220, 120, 50)}, {1, rgb(150, 70, 30)}}, (p.y - 58) / 56);
  });
  fill(b, [](Vec2 p) { return intersect(ellipse(p, {64, 60}, {46, 30}), 60 - p.y); }, [](Vec2 p) {
    return gradient({{0, rgb(240, 150, 70)}, {1, rgb(190, 90, 40)}}, (p.y - 30) / 30);
  });
  fill(b, [](Vec2 p) { return roundRect(p, {64, 62}, {48, 4}, 2); }, rgb(255, 210, 70));
  fill(b, [](Vec2 p) { return roundRect(p, {64, 76}, {8, 10}, 3); }, rgb(255, 220, 90));
  for (float x : {30.f, 98.f}) fill(b, [x](Vec2 p) { return roundRect(p, {x, 86}, {4, 28}, 2); }, rgb(255, 200, 60));
  return b;
}

// A wheel ticket: a gold coupon with notched ends.
Bitmap ticket() {
  Bitmap b(128, 80);
  auto shape = [](Vec2 p) {
    float body = roundRect(p, {64, 40}, {58, 30}, 8);
    // The circles are centred on the coupon's ends at x = 6 and 122, so half of each bites in and
    // leaves a notch 10 pixels deep.
    return subtract(subtract(body, circle(p, {6, 40}, 10)), circle(p, {122, 40}, 10));
  };
  fill(b, shape, [](Vec2 p) { return gradient({{0, rgb(255, 236, 130)}, {1, rgb(240, 160, 30)}}, p.y / 80); });
  // Perforation dots at y = 18, 29, 40, 51 and 62, evenly placed about the coupon's middle at 40.
  for (int i = 0; i < 5; ++i)
    fill(b, [i](Vec2 p) { return circle(p, {40, 18.f + i * 11.f}, 2.5f); }, rgb(200, 110, 20));
  fill(b, [](Vec2 p) { return star(p, {80, 40}, 18, 8, 5, -90); }, rgb(220, 60, 40));
  return b;
}

}  // namespace

void addDailyPictures(std::vector<PictureDef>& out) {
  // The borders of the card, frame, row and tabs must contain their rounded corners, or stretching
  // would distort them. The deepest corner, the frame's, ends 22 pixels in (a margin of 4 plus a
  // radius of 18), inside the border of 30.
  out.push_back({"daily_card", pictureInfo(120, 140, 100, {30, 30, 30, 50}), dayCard});
  out.push_back({"daily_claimed", pictureInfo(128, 128), claimedStamp});
  out.push_back({"daily_choose", pictureInfo(132, 152, 100, {30, 30, 30, 30}), chooseFrame});
  out.push_back({"daily_row", pictureInfo(120, 80, 100, {30, 30, 30, 30}), rowCard});
  out.push_back({"daily_tab", pictureInfo(120, 72, 100, {30, 30, 30, 30}), [] { return tab(false); }});
  out.push_back({"daily_tab_on", pictureInfo(120, 72, 100, {30, 30, 30, 30}), [] { return tab(true); }});
  out.push_back({"daily_strip", pictureInfo(120, 16, 100, {8, 8, 6, 6}), strip});
  out.push_back({"daily_chest", pictureInfo(128, 128), chest});
  out.push_back({"daily_ticket", pictureInfo(128, 80), ticket});
  struct Icon {
    int n;
    Color color;
    // A plain function pointer is enough because the icon shapes capture nothing; a lambda with
    // captures would not fit here.
    float (*shape)(Vec2);
  };
  // The number becomes the end of the picture's name, as in misson_tips1. It is written out
  // because the sequence skips 3, so it cannot be worked out from the position in the array.
  const Icon icons[] = {{1, rgb(245, 180, 30), starShape},  {2, rgb(80, 170, 90), flag},
                        {4, rgb(90, 120, 230), videoShape}, {5, rgb(230, 90, 60), wheelShape},
                        {6, rgb(170, 90, 210), giftShape},  {7, rgb(220, 50, 50), packetShape}};
  for (const Icon& i : icons) {
    // The array is gone once this function returns, while the painter lives on in out, so the
    // painter captures a copy of the entry and not the reference.
    Icon copy = i;
    out.push_back({"png/missonItem/misson_tips" + std::to_string(i.n), pictureInfo(128, 128),
                   [copy] { return badge(copy.color, copy.shape); }});
  }
}

}  // namespace art
