// Pictures of the wallet: the tier cards and their highlight, the banknote of the balance, and
// the icons of the history, the explanation and the e-mail payout.
#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

// A tier card: a cream face with a green band at the top, sliced so any size keeps its rim.
Bitmap tierCard() {
  Bitmap b(120, 120);
  fill(b, [](Vec2 p) { return roundRect(p, {60, 63}, {56, 54}, 18); }, rgb(150, 90, 40, 170));
  fill(b, [](Vec2 p) { return roundRect(p, {60, 60}, {56, 54}, 18); }, rgb(255, 250, 235));
  fill(b, [](Vec2 p) { return roundRect(p, {60, 60}, {50, 48}, 14); }, [](Vec2 p) {
    return gradient({{0, rgb(255, 252, 240)}, {1, rgb(250, 228, 190)}}, p.y / 120);
  });
  fill(b, [](Vec2 p) { return intersect(roundRect(p, {60, 60}, {50, 48}, 14), p.y - 34); }, [](Vec2 p) {
    return gradient({{0, rgb(120, 210, 110)}, {1, rgb(50, 160, 70)}}, p.y / 34);
  });
  return b;
}

// The highlight laid over the selected tier: a glowing orange rim.
Bitmap chosenRim() {
  Bitmap b(120, 120);
  fill(b, [](Vec2 p) { return subtract(roundRect(p, {60, 60}, {58, 56}, 20), roundRect(p, {60, 60}, {50, 48}, 14)); },
       [](Vec2 p) { return gradient({{0, rgb(255, 220, 90)}, {1, rgb(240, 120, 20)}}, p.y / 120); });
  fill(b, [](Vec2 p) { return intersect(roundRect(p, {60, 60}, {56, 54}, 19), 12 - p.y); }, alpha(Color::white(), 0.5f));
  return b;
}

// A green banknote with a dollar mark.
Bitmap banknote() {
  Bitmap b(192, 112);
  fill(b, [](Vec2 p) { return roundRect(p, {98, 60}, {86, 46}, 8); }, rgb(30, 90, 40, 160));
  fill(b, [](Vec2 p) { return roundRect(p, {96, 56}, {86, 46}, 8); }, [](Vec2 p) {
    return gradient({{0, rgb(150, 230, 140)}, {1, rgb(60, 160, 80)}}, p.y / 112);
  });
  fill(b, [](Vec2 p) { return ring(p, {96, 56}, 30, 4); }, rgb(240, 255, 230));
  const auto dollar = [](Vec2 p) {
    float s = unite(ring(p, {96, 46}, 11, 5), ring(p, {96, 66}, 11, 5));
    s = subtract(s, unite(roundRect(p, {110, 52}, {6, 4}, 1), roundRect(p, {82, 60}, {6, 4}, 1)));
    return unite(s, capsule(p, {96, 28}, {96, 84}, 2.5f));
  };
  fill(b, dollar, rgb(240, 255, 230));
  fill(b, [](Vec2 p) { return roundRect(p, {96, 22}, {74, 4}, 4); }, alpha(Color::white(), 0.45f));
  return b;
}

float clock(Vec2 p) {
  float face = ring(p, {64, 64}, 30, 8);
  float hands = unite(capsule(p, {64, 64}, {64, 44}, 4), capsule(p, {64, 64}, {80, 72}, 4));
  return unite(face, hands);
}

float question(Vec2 p) {
  float hook = intersect(ring(p, {64, 50}, 16, 8), unite(50 - p.y, p.x - 64));
  float stem = capsule(p, {72, 62}, {64, 76}, 4);
  return unite(unite(hook, stem), circle(p, {64, 92}, 6));
}

float envelope(Vec2 p) {
  float body = subtract(roundRect(p, {64, 66}, {34, 24}, 5), roundRect(p, {64, 66}, {28, 18}, 2));
  float flap = unite(capsule(p, {34, 46}, {64, 70}, 4), capsule(p, {94, 46}, {64, 70}, 4));
  return unite(body, flap);
}

}  // namespace

void addWalletPictures(std::vector<PictureDef>& out) {
  const auto i128 = pictureInfo(128, 128);
  out.push_back({"wallet_card", pictureInfo(120, 120, 100, {40, 40, 40, 40}), tierCard});
  out.push_back({"wallet_card_chosen", pictureInfo(120, 120, 100, {40, 40, 40, 40}), chosenRim});
  out.push_back({"wallet_banknote", pictureInfo(192, 112), banknote});
  out.push_back({"icon_history", i128, [] { return badge(rgb(90, 150, 230), clock); }});
  out.push_back({"icon_explain", i128, [] { return badge(rgb(240, 160, 40), question); }});
  out.push_back({"icon_email", i128, [] { return badge(rgb(220, 90, 90), envelope); }});
}

}  // namespace art
