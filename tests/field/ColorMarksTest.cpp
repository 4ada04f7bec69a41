/*
 * Checks that colour marks follow their setting on bubbles and lamps, and that the mark pictures
 * can be told apart by shape. The first two tests launch a small level and read the marks from the
 * scene: one switches the setting during play, the other stores it before the level is ready. The
 * last needs no level and compares the installed pictures pixel by pixel.
 */
#include "field/ColorMarks.h"

#include <gtest/gtest.h>

#include "art/Install.h"
#include "engine/Prefs.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "field/InPlayBoosts.h"
#include "field/Lamp.h"
#include "tests/support/FieldLaunch.h"

// The colour-mark setting: stored, off by default, and followed at once by every bubble and
// lamp on screen.

namespace {

// The tests rely on this layout: the first six cells of the top row hold the six plain colours in
// order, and the second row has a cub bubble at its left end and an unbreakable one at its right.
const char* kLevel =
    "MODE 2\nSIZE 11/70\nLIMIT 0/10\nSTARS 99990/99991/99992\nPOWERUPS 1/1/1/1\n"
    "1 2 3 4 5 6 1 2 3 4 5\n9 0 0 0 0 0 0 0 0 0 8\n";

// The symbol each bubble shows, or "" when it shows none.
std::string markOn(Ball& b) {
  // Only direct children are searched. A hidden mark and an absent one both give "", so callers
  // need not care which way a mark is switched off.
  for (engine::Transform* c : b.transform().children())
    if (c->gameObject().name() == "ColorMark" && c->gameObject().activeSelf())
      return c->gameObject().getComponent<engine::SpriteRenderer>()->sprite;
  return {};
}

}  // namespace

TEST(ColorMarks, EveryPlainColourShowsItsOwnMarkWhileTheSettingIsOn) {
  FieldLaunch s(kLevel);
  ASSERT_TRUE(s.untilReady());
  EXPECT_FALSE(ColorMarks::enabled(s.eng()));
  for (int c = 0; c < 6; ++c) EXPECT_EQ(markOn(*s.cell(0, c)->Busy()), "") << c;

  ColorMarks::set(s.eng(), true);
  EXPECT_EQ(s.eng().prefs().getInt("ColorMarks"), 1);
  const char* names[] = {"mark_BLUE", "mark_GREEN", "mark_RED", "mark_VIOLET", "mark_YELLOW", "mark_ORANGE"};
  // No frame is stepped after the switch: bubbles already on the field must change within the
  // call.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(markOn(*s.cell(0, c)->Busy()), names[c]) << c;
  EXPECT_EQ(markOn(*s.cell(1, 0)->Busy()), "mark_BLUE") << "a cub bubble matches by its colour";
  EXPECT_EQ(markOn(*s.cell(1, 10)->Busy()), "") << "an unbreakable bubble has no colour";
  // The test does not fix the colour of the ball to be shot, so it only asks for some mark.
  EXPECT_NE(markOn(*s.ready()), "");
  for (Lamp* l : Lamp::of(s.eng()).lamps) {
    ASSERT_NE(l->mark, nullptr);
    EXPECT_TRUE(l->mark->gameObject().activeSelf());
    EXPECT_EQ(l->mark->sprite, ColorMarks::picture(l->colorLamp));
  }
  // The boost changes the ready ball while marks are on, and its mark must change without the
  // setting being touched again.
  ASSERT_TRUE(applyColorBall(s.eng()));
  EXPECT_EQ(markOn(*s.ready()), "mark_any");

  ColorMarks::set(s.eng(), false);
  EXPECT_EQ(s.eng().prefs().getInt("ColorMarks"), 0);
  EXPECT_EQ(markOn(*s.cell(0, 0)->Busy()), "");
  for (Lamp* l : Lamp::of(s.eng()).lamps) EXPECT_FALSE(l->mark->gameObject().activeSelf());
}

TEST(ColorMarks, TheStoredSettingHoldsForTheNextLevel) {
  FieldLaunch s(kLevel);
  // Written straight to the preferences, so the marks must come from the level reading the stored
  // value, not from ColorMarks::set.
  s.eng().prefs().setInt("ColorMarks", 1);
  ASSERT_TRUE(s.untilReady());
  EXPECT_TRUE(ColorMarks::enabled(s.eng()));
  EXPECT_EQ(markOn(*s.cell(0, 2)->Busy()), "mark_RED");
}

// The seven symbols differ in shape, not only in name: their white cores overlap little, and
// each has a dark rim so it reads on the lightest bubble as on the darkest.
TEST(ColorMarks, TheSymbolsAreDistinctShapesWithADarkRim) {
  engine::EngineConfig cfg;
  cfg.headless = true;
  // Declared before the engine and so destroyed after it, which keeps the data folder in place for
  // the engine's whole life.
  TempDir dir;
  cfg.dataDir = dir.path();
  engine::Engine e(cfg);
  art::install(e);
  auto& cache = engine::PictureCache::of(e);
  std::vector<std::vector<bool>> cores;
  for (const char* name : {"mark_BLUE", "mark_GREEN", "mark_RED", "mark_VIOLET", "mark_YELLOW", "mark_ORANGE", "mark_any"}) {
    const engine::Picture* p = cache.find(name);
    ASSERT_NE(p, nullptr) << name;
    // One flag per pixel, row by row. The comparison below uses the same index in two cores, so
    // all seven pictures must have the same size.
    std::vector<bool> core;
    int rim = 0;
    for (int y = 0; y < p->pixels.height(); ++y)
      for (int x = 0; x < p->pixels.width(); ++x) {
        const engine::Color c = p->pixels.pixel(x, y);
        // Opaque and nearly white counts as core, opaque and nearly black as rim; shades between
        // count as neither.
        core.push_back(c.a > 0.5f && c.r > 0.9f && c.g > 0.9f && c.b > 0.9f);
        rim += c.a > 0.5f && c.r < 0.2f && c.g < 0.2f && c.b < 0.2f;
      }
    EXPECT_GT(rim, 150) << name;
    cores.push_back(core);
  }
  // Starting b after a visits each pair once and never compares a symbol with itself: 21 pairs for
  // seven symbols.
  for (std::size_t a = 0; a < cores.size(); ++a)
    for (std::size_t b = a + 1; b < cores.size(); ++b) {
      int both = 0, either = 0;
      for (std::size_t i = 0; i < cores[a].size(); ++i) {
        both += cores[a][i] && cores[b][i];
        either += cores[a][i] || cores[b][i];
      }
      // The shared part must stay below 60% of the combined area: with 100 pixels in either core,
      // 50 in both pass and 70 fail. Two empty cores fail as well, since 0 is not less than 0.
      EXPECT_LT(both, either * 0.6) << a << " and " << b << " are nearly the same shape";
    }
}
