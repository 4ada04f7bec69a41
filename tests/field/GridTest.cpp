/*
 * Builds three- and four-row levels headless and checks the grid of cells that comes out: which
 * cells a lookup returns and which ones touch, where map bubbles end up, how the field scrolls,
 * and which bubbles may carry a red packet. A test makes a FieldLaunch from level text, steps
 * frames until the field is ready, then reads the grid, or disturbs it and steps on until it is
 * still again. The red packet test sets its limits and hooks before the first frame, because the
 * field is built with them there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Transform.h"
#include "tests/support/FieldLaunch.h"

namespace {

const char* kLevel =
    "MODE 2\nSIZE 11/70\nLIMIT 0/10\nSTARS 100/200/300\n"
    "1 2 1 2 1 2 1 2 1 2 1\n"
    "2 1 2 1 2 1 2 1 2 1 2\n"
    "1 2 1 2 1 2 1 2 1 2 9\n";

// Gives a set, so the order of a query's result does not matter; a cell returned twice is hidden
// by it, and a test that cares must compare sizes as well.
std::set<std::pair<int, int>> positions(const std::vector<Square*>& cells) {
  std::set<std::pair<int, int>> out;
  for (Square* s : cells) out.insert({s->row, s->col});
  return out;
}

}  // namespace

TEST(Grid, CellQueriesClampAndFollowTheRowShift) {
  FieldLaunch scene(kLevel);
  scene.untilReady();
  GridBuilder& grid = scene.grid();
  // SIZE declares 70 rows, and the grid holds one more.
  ASSERT_EQ(grid.squares.size(), 71u * 11u);

  Square* clamped = grid.GetSquare(-1, 12);
  EXPECT_EQ(clamped->row, 0);
  EXPECT_EQ(clamped->col, 10);

  // The query returns its centre cell too; it is taken out here to leave the neighbours.
  auto around = [&](int r, int c) {
    auto cells = positions(grid.GetSquaresAround(grid.GetSquare(r, c), 1));
    cells.erase({r, c});
    return cells;
  };
  // In the rows above and below, an even row touches columns c-1 and c, an odd row c and c+1.
  // Beside a wall the cells that would lie outside are dropped, not clamped back in, which leaves
  // three.
  EXPECT_EQ(around(4, 0), (std::set<std::pair<int, int>>{{3, 0}, {4, 1}, {5, 0}}));
  EXPECT_EQ(around(5, 10), (std::set<std::pair<int, int>>{{4, 10}, {5, 9}, {6, 10}}));
  EXPECT_EQ(around(4, 5), (std::set<std::pair<int, int>>{{3, 4}, {3, 5}, {4, 4}, {4, 6}, {5, 4}, {5, 5}}));
  EXPECT_EQ(around(5, 5), (std::set<std::pair<int, int>>{{4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 5}, {6, 6}}));

  // One centre, six cells around it and twelve around those make 19; the equal set size shows that
  // none comes twice.
  auto ring2 = grid.GetSquaresAround(grid.GetSquare(10, 5), 2);
  EXPECT_EQ(ring2.size(), 19u);
  EXPECT_EQ(positions(ring2).size(), 19u);

  // Geometry: 0.67 across, 0.58 down, odd rows 0.33 to the right.
  const engine::Vec2 a = scene.at(2, 3), b = scene.at(2, 4), c = scene.at(3, 3);
  EXPECT_NEAR(b.x - a.x, 0.67f, 1e-4f);
  EXPECT_NEAR(a.y - c.y, 0.58f, 1e-4f);
  EXPECT_NEAR(c.x - a.x, 0.33f, 1e-4f);
}

TEST(Grid, EveryMapBubbleTakesItsCellAndOnlyRowZeroCollidersStayOn) {
  FieldLaunch scene(kLevel);
  scene.untilReady();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 11; ++c) {
      Ball* b = scene.cell(r, c)->Busy();
      ASSERT_NE(b, nullptr) << r << "," << c;
      EXPECT_EQ(b->itemKind()->index, scene.level().map[static_cast<std::size_t>(c + 11 * r)]);
      EXPECT_EQ(b->square.get(), scene.cell(r, c));
    }
  EXPECT_EQ(scene.cell(3, 0)->Busy(), nullptr);
  for (Square* s : scene.grid().squares) EXPECT_EQ(s->colliderOn(), s->row == 0) << s->row;
  EXPECT_TRUE(scene.cell(2, 10)->Busy()->isTarget);
}

TEST(Grid, ALowBubbleScrollsTheFieldUpAndAddsARow) {
  FieldLaunch scene(kLevel);
  scene.untilReady();
  GridBuilder& grid = scene.grid();
  engine::GameObject* meshes = scene.eng().find("-Meshes");
  const float before = meshes->transform().position().y;
  const std::size_t cells = grid.squares.size();
  Ball* low = scene.cell(2, 4)->Busy();
  low->transform().setPosition({low->transform().position().x, -2.0f});
  FieldHooks::of(scene.eng()).visibleTop = {};  // no HUD over the field: its cub does not hold it down
  grid.MoveLevelDown();
  // Waits for the scroll to begin before waiting for its end, as a field that has not started yet
  // would pass for one that has finished.
  scene.stepUntil([&] { return grid.levelMoving; });
  scene.stepUntil([&] { return !grid.levelMoving; });
  EXPECT_NEAR(meshes->transform().position().y - before, 2.2f, 1e-3f);
  EXPECT_EQ(grid.squares.size(), cells + 11);
  EXPECT_EQ(grid.squares.back()->row, 71);
}

TEST(Grid, AShortFieldComesDownNoFurtherThanItsCeilingLine) {
  FieldLaunch scene(kLevel);
  scene.untilReady();
  EXPECT_NEAR(scene.eng().find("TopBorder")->transform().position().y, 5.3f, 1e-4f);
}

TEST(Grid, RedPacketsWaitForTheShareOfBubblesAndGrowTheirChance) {
  std::string level = "MODE 2\nSIZE 11/70\nLIMIT 0/10\nSTARS 100/200/300\n";
  for (int r = 0; r < 4; ++r) level += r < 3 ? "1 2 3 4 1 2 3 4 1 2\n" : "1 2 3 4 1 2 3 4 1 9\n";  // 40 bubbles
  for (bool whiteBag : {false, true})
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      FieldLaunch scene(level, seed);  // the field is built at the first frame, with these settings
      GameSettings::of(scene.eng()).maxRedPack = 3;
      GameSettings::of(scene.eng()).outRatio = 0.5f;
      GameSettings::of(scene.eng()).isKtgame_WhiteBag = whiteBag;
      int decorated = 0;
      scene.hooks().addRedDecoration = [&](Ball&) { ++decorated; };
      scene.hooks().flyRedPackToTarget = [](Ball&) {};
      scene.eng().stepHeadless();
      EXPECT_EQ(GameSettings::of(scene.eng()).maxArraycounter, 40);
      EXPECT_EQ(GameSettings::of(scene.eng()).outBallMax, 20);
      EXPECT_NEAR(GameSettings::of(scene.eng()).showRatio, whiteBag ? 0.f : 0.15f, 1e-6f);
      int made = 0, red = 0;
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 10; ++c) {
          // All 40 cells are filled, so this is the bubble's place in map order: row 2, column 0
          // is number 21, the first that may carry a packet.
          ++made;
          if (scene.cell(r, c)->Busy()->isRedPack) {
            ++red;
            EXPECT_GT(made, 20) << "bubble " << made << " carries a red packet";
          }
        }
      EXPECT_EQ(red, decorated);
      // Packets are drawn by chance, so three is a ceiling and not an exact count; with the white
      // bag the chance is 0 and none may appear.
      if (whiteBag)
        EXPECT_EQ(red, 0);
      else
        EXPECT_LE(red, 3);
    }
}

TEST(Grid, WithoutTheRedPacketLayerNoBubbleBecomesOne) {
  FieldLaunch scene(kLevel);
  scene.untilReady();
  for (Square* s : scene.grid().squares)
    if (Ball* b = s->Busy()) EXPECT_FALSE(b->isRedPack);
}
