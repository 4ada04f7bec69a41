// Pictures of the share and cross-promotion screens and the guidance mask: the default head,
// the placeholder of a picture that could not be shown, the friends' state marks, the
// cross-promotion icon and dots, and the rim of the guidance hole.
#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

// A grey head and shoulders on a pale disc: a friend without a picture of their own.
Bitmap defaultHead() {
  Bitmap b(128, 128);
  fill(b, [](Vec2 p) { return circle(p, {64, 64}, 62); }, rgb(225, 215, 200));
  fill(b, [](Vec2 p) { return ring(p, {64, 64}, 60, 3); }, rgb(200, 150, 90));
  const Shape person = [](Vec2 p) {
    float shoulders = intersect(ellipse(p, {64, 118}, {40, 34}), circle(p, {64, 64}, 58));
    return unite(circle(p, {64, 50}, 22), shoulders);
  };
  fill(b, person, [](Vec2 p) { return gradient({{0, rgb(170, 165, 160)}, {1, rgb(120, 115, 110)}}, p.y / 128); });
  return b;
}

// A framed picture with a question mark: a download that is no picture.
Bitmap placeholder() {
  Bitmap b(128, 128);
  fill(b, [](Vec2 p) { return roundRect(p, {64, 64}, {58, 58}, 14); }, rgb(210, 205, 215));
  fill(b, [](Vec2 p) { return subtract(roundRect(p, {64, 64}, {58, 58}, 14), roundRect(p, {64, 64}, {52, 52}, 10)); },
       rgb(160, 150, 175));
  const Shape mark = [](Vec2 p) {
    float hook = intersect(ring(p, {64, 50}, 18, 7), unite(p.y - 52, 64 - p.x));
    float stem = capsule(p, {64, 66}, {64, 76}, 6);
    return unite(unite(hook, stem), circle(p, {64, 94}, 6));
  };
  fill(b, mark, rgb(120, 110, 140));
  return b;
}

float tick(Vec2 p) { return unite(capsule(p, {38, 66}, {56, 84}, 9), capsule(p, {56, 84}, {92, 44}, 9)); }

float key(Vec2 p) {
  float bow = ring(p, {46, 64}, 16, 8);
  float shaft = capsule(p, {60, 64}, {98, 64}, 6);
  return unite(unite(bow, shaft), capsule(p, {88, 64}, {88, 80}, 5));
}

float gamepad(Vec2 p) {
  float body = unite(roundRect(p, {64, 66}, {40, 20}, 18), unite(circle(p, {34, 78}, 16), circle(p, {94, 78}, 16)));
  float cross = unite(roundRect(p, {42, 66}, {12, 4}, 2), roundRect(p, {42, 66}, {4, 12}, 2));
  float buttons = unite(circle(p, {84, 60}, 5), circle(p, {94, 72}, 5));
  return subtract(subtract(body, cross), buttons);
}

Bitmap dot(Color c) {
  Bitmap b(32, 32);
  fill(b, [](Vec2 p) { return circle(p, {16, 17}, 13); }, alpha(Color::black(), 0.25f));
  fill(b, [](Vec2 p) { return circle(p, {16, 16}, 13); }, c);
  fill(b, [](Vec2 p) { return ellipse(p, {12, 11}, {5, 3}, -30); }, alpha(Color::white(), 0.6f));
  return b;
}

// The rim of the guidance hole: a glowing gold frame, sliced so it keeps its width at any size;
// outside its rounded corners it is as dark as the shade around the hole.
Bitmap holeRim() {
  Bitmap b(96, 96);
  fill(b, [](Vec2 p) { return subtract(roundRect(p, {48, 48}, {48, 48}, 0), roundRect(p, {48, 48}, {46, 46}, 22)); },
       rgb(0, 0, 0, 170));
  fill(b, [](Vec2 p) { return subtract(roundRect(p, {48, 48}, {46, 46}, 22), roundRect(p, {48, 48}, {38, 38}, 16)); },
       alpha(rgb(255, 220, 80), 0.45f));
  fill(b, [](Vec2 p) { return subtract(roundRect(p, {48, 48}, {42, 42}, 20), roundRect(p, {48, 48}, {38, 38}, 16)); },
       rgb(255, 230, 120));
  return b;
}

}  // namespace

void addSocialPictures(std::vector<PictureDef>& out) {
  const auto i128 = pictureInfo(128, 128);
  out.push_back({"share_head_default", i128, defaultHead});
  out.push_back({"net_placeholder", i128, placeholder});
  out.push_back({"share_mark_login", i128, [] { return badge(rgb(60, 150, 250), key); }});
  out.push_back({"share_mark_success", i128, [] { return badge(rgb(70, 190, 90), tick); }});
  out.push_back({"icon_neidao", i128, [] { return badge(rgb(255, 120, 60), gamepad); }});
  out.push_back({"neidao_dot", pictureInfo(32, 32), [] { return dot(rgb(200, 190, 180)); }});
  out.push_back({"neidao_dot_on", pictureInfo(32, 32), [] { return dot(rgb(255, 150, 30)); }});
  out.push_back({"guide_hole", pictureInfo(96, 96, 100, {24, 24, 24, 24}), holeRim});
}

}  // namespace art
