#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/ui/FontCache.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/Stage.h"

using engine::Color;

namespace {

const Color kBase{1, 1, 1, 1};

std::vector<std::string> lineTexts(const std::vector<engine::TextLine>& lines) {
  std::vector<std::string> out;
  for (auto& l : lines) {
    std::string s;
    for (auto& r : l.runs) s += r.text;
    out.push_back(s);
  }
  return out;
}

// Ten pixels a code point.
float tenPerChar(std::string_view s) { return 10.f * float(engine::decodeUtf8(s).value_or(std::vector<char32_t>{}).size()); }

// Player-facing texts of the game in its three scripts.
const char* kSamples[] = {
    "Level cleared! Tap to continue. $1.25 · 100%",
    "Parabéns! Você ganhou R$ 5,00 — ação, coração, não, pôr, à, çÇãÃõÕéÉêÊíÍóÓúÚ",
    "恭喜获得现金红包，立即提现到微信。签到第3天：当前次数（2/7）元",
};

}  // namespace

TEST(RichText, ColourTagsNestAndMalformedOnesStayText) {
  struct Case {
    const char* in;
    std::vector<std::pair<std::string, Color>> spans;
  } cases[] = {
      {"plain", {{"plain", kBase}}},
      {"a<color=#FF0000>red</color>b", {{"a", kBase}, {"red", {1, 0, 0, 1}}, {"b", kBase}}},
      {"<color=#00FF00>g<color=#0000FF80>b</color>g</color>",
       {{"g", {0, 1, 0, 1}}, {"b", Color::rgb8(0, 0, 255, 128)}, {"g", {0, 1, 0, 1}}}},
      {"<color=#12345>x</color>", {{"<color=#12345>x</color>", kBase}}},
      {"</color>x<color=red>", {{"</color>x<color=red>", kBase}}},
      {"需要<color=#316E70>3次</color>，", {{"需要", kBase}, {"3次", Color::rgb8(0x31, 0x6E, 0x70)}, {"，", kBase}}},
      {"<color=#FF0000>open", {{"open", {1, 0, 0, 1}}}},
  };
  for (const auto& c : cases) {
    auto spans = engine::parseRichText(c.in, kBase);
    ASSERT_EQ(spans.size(), c.spans.size()) << c.in;
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].text, c.spans[i].first) << c.in;
      EXPECT_TRUE(near(spans[i].color, c.spans[i].second)) << c.in;
    }
  }
  auto off = engine::parseRichText("<color=#FF0000>x</color>", kBase, false);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0].text, "<color=#FF0000>x</color>");
}

TEST(TextLayout, BreaksAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 80, {"one two", "three"}},
      {"one two three", 0, {"one two three"}},
      {"first\nsecond", 200, {"first", "second"}},
      {"恭喜获得现金红包", 50, {"恭喜获得现", "金红包"}},
      {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
      {"Olá 你好世界", 60, {"Olá 你好", "世界"}},
      {"", 100, {""}},
  };
  for (const auto& c : cases) {
    auto lines = engine::layoutText({{c.text, kBase}}, c.width, tenPerChar);
    EXPECT_EQ(lineTexts(lines), c.lines) << c.text;
    if (c.width > 0) {
      for (auto& l : lines) EXPECT_LE(l.width, c.width) << c.text;
    }
  }
  // Colours survive the breaks.
  auto lines = engine::layoutText(engine::parseRichText("ab <color=#FF0000>cd ef</color>", kBase), 50, tenPerChar);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(near(lines[0].runs.back().color, {1, 0, 0, 1}));
  EXPECT_EQ(lines[0].runs.back().x, 30);
}

// A font whose joined text is wider than its pieces (kerning, each piece's width rounded): the
// break is decided on the line as drawn, so no line comes out wider than its box.
TEST(TextLayout, ALineIsMeasuredWholeWhereItsPiecesSumShort) {
  const auto widerJoined = [](std::string_view s) { return 10.f * float(s.size()) + (s.size() > 5 ? 6.f : 0.f); };
  const auto lines = engine::layoutText({{"cash out", kBase}}, 85, widerJoined);
  EXPECT_EQ(lineTexts(lines), (std::vector<std::string>{"cash", "out"}));
  for (const auto& l : lines) EXPECT_LE(l.width, 85.f);
}

TEST(Fonts, ThreeScriptsHaveEveryGlyphInTheFace) {
  TestEngine eng;
  auto& fonts = engine::FontCache::of(*eng);
  ASSERT_NE(fonts.font(28), nullptr);
  EXPECT_EQ(fonts.family(), "WenQuanYi Micro Hei");
  for (const char* s : kSamples) {
    EXPECT_TRUE(fonts.missingGlyphs(s).empty()) << s;
    // Each code point on its own, as the face answers for it.
    TTF_Font* f = fonts.font(28);
    const auto cps = engine::decodeUtf8(s).value();
    for (char32_t c : cps)
      EXPECT_TRUE(TTF_GlyphIsProvided32(f, Uint32(c))) << s << " U+" << std::hex << uint32_t(c);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s, SDL_Color{255, 255, 255, 255});
    ASSERT_NE(surface, nullptr) << TTF_GetError();
    EXPECT_GT(surface->w, 100);
    SDL_FreeSurface(surface);
  }
  // The check can fail: a private-use code point is not in the face.
  EXPECT_EQ(fonts.missingGlyphs("a\xF3\xB0\x80\x80"), std::vector<char32_t>{0xF0000});
}

// One face serves every size of a style: text drawn at a size after another size was used
// gives the same pixels as text drawn at that size from a fresh start.
TEST(Fonts, ASizeDrawsTheSameAfterOtherSizesWereUsed) {
  auto draw = [](engine::FontCache& fonts, int size, bool bold) {
    TTF_Font* f = fonts.font(size, bold);
    EXPECT_NE(f, nullptr);
    SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, kSamples[0], SDL_Color{255, 255, 255, 255}) : nullptr;
    std::vector<uint8_t> out;
    if (!s) return out;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      out.insert(out.end(), row, row + s->w * 4);
    }
    out.push_back(uint8_t(s->w)), out.push_back(uint8_t(s->h));
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
  };
  for (bool bold : {false, true}) {
    TestEngine fresh;
    const auto first = draw(engine::FontCache::of(*fresh), 24, bold);
    TestEngine used;
    auto& fonts = engine::FontCache::of(*used);
    const auto big = draw(fonts, 48, bold);
    draw(fonts, 24, !bold);
    EXPECT_EQ(draw(fonts, 24, bold), first) << bold;
    EXPECT_NE(big, first);
    EXPECT_EQ(TTF_FontHeight(fonts.font(48, bold)), TTF_FontHeight(engine::FontCache::of(*fresh).font(48, bold)));
  }
}

// Drawn through the UI, every sample leaves ink inside its rectangle and none outside it.
TEST(Fonts, SamplesDrawInsideTheirRectangles) {
  Stage s;
  auto& canvas = engine::createCanvas(s.scene(), "Canvas");
  for (int i = 0; i < 3; ++i) {
    auto& t = engine::addText(canvas, "T", kSamples[i], 24, {0, 300.f - 200.f * i}, {700, 120}, {1, 1, 1, 1});
    t.wrap = true;
  }
  auto pic = s.frame();
  for (int i = 0; i < 3; ++i) {
    int top = 340 - 60 + 200 * i, ink = 0;
    for (int y = top; y < top + 120; ++y)
      for (int x = 10; x < 710; ++x) ink += pic.pixel(x, y).r > 0.5f;
    EXPECT_GT(ink, 1500) << kSamples[i];
  }
  // Between the rectangles stays background.
  for (int x = 0; x < 720; ++x) EXPECT_LT(pic.pixel(x, 440).r, 0.01f);
}

TEST(Utf8, DecodingRefusesMalformedText) {
  EXPECT_EQ(engine::decodeUtf8("aé中😀").value(), (std::vector<char32_t>{'a', 0xE9, 0x4E2D, 0x1F600}));
  for (std::string bad : {std::string("\xC3"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"),
                          std::string("\xF4\x90\x80\x80"), std::string("\xFF")})
    EXPECT_FALSE(engine::decodeUtf8(bad).has_value());
  EXPECT_EQ(engine::encodeUtf8({'a', 0xE9, 0x4E2D, 0x1F600}), "aé中😀");
}
