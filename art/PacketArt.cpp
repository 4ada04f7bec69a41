// The red packets' pictures: the praise words, the packet on a bubble, the big packet of the
// red-packet window, the opened packet of the cash window and the level end, and the top user
// bar's band, head, red point and buttons.
#include <string>

#include "art/Lettering.h"
#include "art/PictureSet.h"
#include "art/Raster.h"

namespace art {
namespace {

constexpr Vec2 kC{64, 64};

}  // namespace

// A packet of the house red with a gold clasp, drawn into a box of half size `half` at c.
void packet(Bitmap& b, Vec2 c, Vec2 half, float clasp) {
  const float r = half.x * 0.18f;
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, half.y * 0.05f}, half, r); }, rgb(120, 10, 20));
  fill(b, [=](Vec2 p) { return roundRect(p, c, half, r); }, [=](Vec2 p) {
    return gradient({{0, rgb(252, 86, 64)}, {1, rgb(198, 22, 34)}}, (p.y - c.y + half.y) / (2 * half.y));
  });
  fill(b, [=](Vec2 p) { return intersect(roundRect(p, c, half, r), ellipse(p, c - Vec2{0, half.y * 0.95f}, {half.x * 1.6f, half.y * 0.72f})); },
       rgb(228, 48, 46));
  const Vec2 k = c - Vec2{0, half.y * 0.22f};
  fill(b, [=](Vec2 p) { return circle(p, k + Vec2{0, 2}, clasp); }, rgb(190, 110, 20));
  fill(b, [=](Vec2 p) { return circle(p, k, clasp); }, [=](Vec2 p) {
    return gradient({{0, rgb(255, 244, 150)}, {1, rgb(248, 176, 36)}}, (p.y - k.y + clasp) / (2 * clasp));
  });
  fill(b, [=](Vec2 p) { return roundRect(p, k, {clasp * 0.34f, clasp * 0.34f}, 2); }, rgb(220, 60, 40));
}

namespace {

// A small packet with a white rim, to sit on a bubble and read at bubble size.
Bitmap badgePacket() {
  Bitmap b(96, 96);
  fill(b, [](Vec2 p) { return roundRect(p, {48, 50}, {30, 38}, 8); }, alpha(Color::white(), 0.9f));
  packet(b, {48, 48}, {26, 34}, 11);
  return b;
}

// The red-packet window's packet, big, with coins spilling from behind it.
Bitmap bigPacket() {
  Bitmap b(220, 280);
  for (Vec2 at : {Vec2{40, 60}, Vec2{184, 78}, Vec2{30, 200}, Vec2{192, 214}}) {
    fill(b, [=](Vec2 p) { return circle(p, at + Vec2{0, 3}, 20); }, rgb(180, 100, 10));
    fill(b, [=](Vec2 p) { return circle(p, at, 20); }, rgb(255, 206, 60));
    fill(b, [=](Vec2 p) { return ring(p, at, 14, 3); }, rgb(230, 150, 20));
  }
  packet(b, {110, 140}, {86, 122}, 36);
  fill(b, [](Vec2 p) { return ellipse(p, {66, 58}, {16, 8}, -30); }, alpha(Color::white(), 0.45f));
  return b;
}

// An opened packet: a banknote and coins rising out of its mouth, the front pocket in the house
// red with a gold clasp on its curved edge.
Bitmap openPacket() {
  Bitmap b(160, 208);
  const Vec2 c{80, 124}, half{70, 80};
  const float r = 12;
  fill(b, [=](Vec2 p) { return roundRect(p, c + Vec2{0, 4}, half, r); }, rgb(110, 8, 18));
  fill(b, [=](Vec2 p) { return roundRect(p, c, half, r); }, rgb(168, 18, 32));
  // The banknote, with its darker frame and middle.
  fill(b, [](Vec2 p) { return roundRect(p, {80, 66}, {50, 40}, 6); }, rgb(46, 128, 62));
  fill(b, [](Vec2 p) { return roundRect(p, {80, 66}, {44, 34}, 4); }, [](Vec2 p) {
    return gradient({{0, rgb(150, 226, 130)}, {1, rgb(96, 184, 92)}}, (p.y - 32) / 68);
  });
  fill(b, [](Vec2 p) { return ellipse(p, {80, 66}, {16, 22}); }, rgb(60, 146, 70));
  fill(b, [](Vec2 p) { return ellipse(p, {80, 66}, {10, 15}); }, rgb(200, 246, 180));
  for (const auto& coin : {std::pair{Vec2{34, 48}, 17.f}, std::pair{Vec2{128, 40}, 15.f}}) {
    const Vec2 at = coin.first;
    const float rad = coin.second;
    fill(b, [=](Vec2 p) { return circle(p, at + Vec2{0, 3}, rad); }, rgb(180, 100, 10));
    fill(b, [=](Vec2 p) { return circle(p, at, rad); }, rgb(255, 206, 60));
    fill(b, [=](Vec2 p) { return ring(p, at, rad * 0.66f, 2.5f); }, rgb(230, 150, 20));
  }
  // The front pocket below a curved mouth, lit from the top.
  const auto pocket = [=](Vec2 p) { return subtract(roundRect(p, c, half, r), ellipse(p, {80, 62}, {96, 52})); };
  fill(b, pocket, [=](Vec2 p) { return gradient({{0, rgb(252, 86, 64)}, {1, rgb(198, 22, 34)}}, (p.y - 100) / 104); });
  fill(b, [=](Vec2 p) { return intersect(pocket(p), ellipse(p, {80, 62}, {102, 58})); }, rgb(255, 128, 96));
  const Vec2 k{80, 118};
  fill(b, [=](Vec2 p) { return circle(p, k + Vec2{0, 2}, 17); }, rgb(190, 110, 20));
  fill(b, [=](Vec2 p) { return circle(p, k, 17); },
       [=](Vec2 p) { return gradient({{0, rgb(255, 244, 150)}, {1, rgb(248, 176, 36)}}, (p.y - k.y + 17) / 34); });
  fill(b, [=](Vec2 p) { return roundRect(p, k, {6, 6}, 2); }, rgb(220, 60, 40));
  fill(b, [](Vec2 p) { return ellipse(p, {40, 168}, {12, 6}, -30); }, alpha(Color::white(), 0.35f));
  return b;
}

// The praise: big lettering with a thick rim and a burst behind it.
Bitmap praise(engine::FontCache* fonts, const std::string& word, Color rim, Color top, Color bottom) {
  Bitmap b(520, 220);
  const Vec2 c{260, 110};
  fill(b, [=](Vec2 p) { return star(p, c, 120, 70, 12); }, alpha(lighten(rim, 0.5f), 0.55f));
  fill(b, [=](Vec2 p) { return ellipse(p, c, {230, 70}); }, alpha(rim, 0.85f));
  fill(b, [=](Vec2 p) { return ellipse(p, c - Vec2{0, 4}, {222, 62}); }, alpha(lighten(rim, 0.25f), 0.9f));
  if (!fonts) return b;
  Coverage text;
  for (int size = 120; size >= 48; size -= 6) {
    text = letters(*fonts, word, size);
    if (text.width <= 440) break;
  }
  stampLetters(b, text, c, 7, darken(rim, 0.5f), [=](Vec2 p) { return gradient({{0, top}, {1, bottom}}, (p.y - 50) / 120); });
  return b;
}

// The bar's row: a dark translucent band with a soft rim.
Bitmap band() {
  Bitmap b(492, 52);
  fill(b, [](Vec2 p) { return roundRect(p, {246, 26}, {244, 24}, 22); }, rgb(24, 28, 70, 200));
  fill(b, [](Vec2 p) { return subtract(roundRect(p, {246, 26}, {244, 24}, 22), roundRect(p, {246, 26}, {241, 21}, 19)); },
       rgb(255, 214, 120, 150));
  return b;
}

// Until the player's own picture comes: a person on a round blue badge.
Bitmap head() {
  Bitmap b(128, 128);
  fill(b, [](Vec2 p) { return circle(p, kC, 62); }, rgb(255, 220, 130));
  fill(b, [](Vec2 p) { return circle(p, kC, 56); }, rgb(80, 150, 230));
  fill(b, [](Vec2 p) { return circle(p, {64, 50}, 20); }, rgb(250, 235, 220));
  fill(b, [](Vec2 p) { return intersect(ellipse(p, {64, 108}, {38, 32}), circle(p, kC, 56)); }, rgb(250, 235, 220));
  return b;
}

Bitmap redPoint() {
  Bitmap b(32, 32);
  fill(b, [](Vec2 p) { return circle(p, {16, 16}, 15); }, Color::white());
  fill(b, [](Vec2 p) { return circle(p, {16, 16}, 12); }, rgb(236, 40, 40));
  return b;
}

// The quick red packet's button: a packet on the house's round badge.
Bitmap quickRedPack() {
  Bitmap b = badge(rgb(250, 170, 40), [](Vec2) { return 1.f; });
  packet(b, {64, 66}, {26, 34}, 10);
  return b;
}

// A pointing hand, white with a dark rim, tapping down to the left.
Bitmap hand() {
  Bitmap b(128, 128);
  auto shape = [](Vec2 p) {
    float palm = roundRect(p, {74, 84}, {26, 28}, 12);
    float finger = capsule(p, {56, 64}, {30, 26}, 10);
    return unite(palm, finger);
  };
  fill(b, [&](Vec2 p) { return shape(p) - 5; }, rgb(60, 40, 30));
  fill(b, shape, rgb(255, 244, 230));
  return b;
}

}  // namespace

void addPacketPictures(std::vector<PictureDef>& out, engine::FontCache* fonts) {
  out.push_back({"redpack_badge", pictureInfo(96, 96), badgePacket});
  out.push_back({"redpack_big", pictureInfo(220, 280), bigPacket});
  out.push_back({"redpack_open", pictureInfo(160, 208), openPacket});
  out.push_back({"userbar_band", pictureInfo(492, 52), band});
  out.push_back({"head_placeholder", pictureInfo(128, 128), head});
  out.push_back({"red_point", pictureInfo(32, 32), redPoint});
  out.push_back({"icon_quick_redpack", pictureInfo(128, 128), quickRedPack});
  out.push_back({"hand_point", pictureInfo(128, 128), hand});
  struct Word {
    const char* name;
    const char* text;
    Color rim, top, bottom;
  };
  const Word words[] = {
      {"praise_good", "GOOD!", rgb(40, 150, 230), rgb(255, 255, 255), rgb(170, 230, 255)},
      {"praise_good_pt", "BOM!", rgb(40, 150, 230), rgb(255, 255, 255), rgb(170, 230, 255)},
      {"praise_great", "GREAT!", rgb(230, 60, 90), rgb(255, 250, 200), rgb(255, 200, 40)},
      {"praise_great_pt", "ÓTIMO!", rgb(230, 60, 90), rgb(255, 250, 200), rgb(255, 200, 40)},
  };
  for (const Word& w : words) {
    const Word copy = w;
    out.push_back({w.name, pictureInfo(520, 220), [fonts, copy] { return praise(fonts, copy.text, copy.rim, copy.top, copy.bottom); }});
  }
}

}  // namespace art
