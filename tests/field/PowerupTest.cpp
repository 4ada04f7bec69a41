#include <gtest/gtest.h>

#include <map>
#include <set>

#include "field/FieldEffect.h"
#include "field/WaitForDestroyComponent.h"
#include "tests/support/FieldLaunch.h"

// The four power-ups fired in a field of the test's own: which cells they clear, in what
// order they score, and what they leave standing.

namespace {

using Cells = std::set<std::pair<int, int>>;

// A field of `rows` full rows of plain bubbles in four colours, with `special` cells set to
// other catalogue entries. No star is within reach, so the level never ends by itself.
std::string field(int rows, const std::map<std::pair<int, int>, int>& special) {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/10\nSTARS 99990/99991/99992\n";
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 11; ++c) {
      auto it = special.find({r, c});
      t += std::to_string(it != special.end() ? it->second : 1 + (r * 2 + c) % 4) + (c < 10 ? " " : "\n");
    }
  return t;
}

Cells filled(FieldLaunch& s, int rows) {
  Cells out;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c < 11; ++c)
      if (Ball* b = s.cell(r, c)->Busy(); b && !b->Destroyed()) out.insert({r, c});
  return out;
}

// Fires the power-up of the bubble in (row, col), as a shot landing beside it does, and plays
// on until the field is still. Returns the points it made.
int fire(FieldLaunch& s, int row, int col) {
  Ball* b = s.cell(row, col)->Busy();
  EXPECT_NE(b, nullptr);
  if (!b) return 0;
  const int before = LevelController::of(s.eng()).score;
  bool done = false;
  b->gameObject().addComponent<WaitForDestroyComponent>();
  b->ExecutePowerup([&] { done = true; });
  EXPECT_TRUE(s.stepUntil([&] { return done; }));
  s.stepUntil([&] { return WaitForDestroyComponent::live(s.eng()) == 0 && s.main().destroyingBalls.empty(); });
  s.eng().runFrames(90);  // anything that came loose falls into the pots
  return LevelController::of(s.eng()).score - before;
}

Cells minus(Cells a, const Cells& b) {
  for (auto& c : b) a.erase(c);
  return a;
}

// Points of a pop sequence whose n-th entry (1-based) scores 10 x (n + 1), less the entries
// that stayed.
int sequencePoints(int entries, const std::vector<int>& stayed = {}) {
  int points = 0;
  for (int n = 1; n <= entries; ++n)
    if (std::find(stayed.begin(), stayed.end(), n) == stayed.end()) points += 10 * (n + 1);
  return points;
}

}  // namespace

// FIRE in (2, 5): its own cell, the ring that touches it and the ring beyond burn, 19 cells,
// one pop sequence in that order. An unbreakable bubble keeps its place and a breakable one
// opens instead of popping; neither scores.
TEST(Powerup, FireBurnsTwoRings) {
  FieldLaunch s(field(6, {{{2, 5}, 15}, {{0, 4}, 8}, {{3, 6}, 19}}));
  ASSERT_TRUE(s.untilReady());
  std::vector<std::string> sounds;
  s.hooks().playSound = [&](const std::string& clip) { sounds.push_back(clip); };
  const Cells before = filled(s, 6);
  const int points = fire(s, 2, 5);
  const Cells burnt{{0, 5}, {0, 6}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 3}, {2, 4}, {2, 5},
                    {2, 6}, {2, 7}, {3, 3}, {3, 4}, {3, 5}, {4, 4}, {4, 5}, {4, 6}};
  EXPECT_EQ(minus(before, filled(s, 6)), burnt);
  // The sequence: own cell, ring 1, then ring 2 in the grid's order; (0, 4) is its 8th entry
  // and (3, 6) its 16th.
  EXPECT_EQ(points, sequencePoints(19, {8, 16}));
  EXPECT_EQ(s.cell(0, 4)->Busy()->color(), ItemColor::Unbreakable);
  EXPECT_EQ(s.cell(3, 6)->Busy()->itemKind()->index, 20);  // opened into its next kind
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "pops"), 3);
  EXPECT_FALSE(s.main().block) << "the field settles with the opened bubble in it";
}

// TRIPLE burns one ring; a FIRE bubble in it fires in turn and burns its own two rings.
TEST(Powerup, TripleBurnsOneRingAndSetsOffThePowerUpsInIt) {
  {
    FieldLaunch s(field(5, {{{2, 5}, 18}}));
    ASSERT_TRUE(s.untilReady());
    const Cells before = filled(s, 5);
    EXPECT_EQ(fire(s, 2, 5), sequencePoints(7));
    EXPECT_EQ(minus(before, filled(s, 5)), (Cells{{1, 4}, {1, 5}, {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5}}));
  }
  {
    FieldLaunch s(field(7, {{{2, 2}, 18}, {{3, 2}, 15}}));
    ASSERT_TRUE(s.untilReady());
    fire(s, 2, 2);
    const Cells left = filled(s, 7);
    for (auto cell : Cells{{1, 1}, {3, 2}, {5, 2}, {3, 4}, {4, 1}})  // in the rings of the FIRE bubble
      EXPECT_EQ(left.count(cell), 0u) << cell.first << "," << cell.second;
    EXPECT_EQ(left.count({2, 6}), 1u);
  }
}

// GROW in (7, 5): the vine climbs column 5 from row 6 to row 0, seven cells, and takes the
// bubbles there one at a time; then the GROW bubble itself pops. An unbreakable bubble on the
// way stays.
TEST(Powerup, GrowClimbsSevenCellsOfItsColumn) {
  FieldLaunch s(field(8, {{{7, 5}, 16}, {{4, 5}, 8}}));
  ASSERT_TRUE(s.untilReady());
  std::vector<std::string> sounds;
  s.hooks().playSound = [&](const std::string& clip) { sounds.push_back(clip); };
  const Cells before = filled(s, 8);
  EXPECT_EQ(fire(s, 7, 5), 7 * 10);  // six bubbles and the GROW bubble, each outside a sequence
  EXPECT_EQ(minus(before, filled(s, 8)), (Cells{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {5, 5}, {6, 5}, {7, 5}}));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "leaf"), 1);
}

// WATER washes its whole row with nothing spared: unbreakables go too. A FIRE bubble in the
// row fires; the other WATER bubble does not (one wave is heard).
TEST(Powerup, WaterWashesTheRowAndFiresOnlyOtherPowerUps) {
  FieldLaunch s(field(4, {{{3, 5}, 17}, {{3, 0}, 17}, {{3, 2}, 8}, {{3, 8}, 15}}));
  ASSERT_TRUE(s.untilReady());
  std::vector<std::string> sounds;
  s.hooks().playSound = [&](const std::string& clip) { sounds.push_back(clip); };
  fire(s, 3, 5);
  const Cells left = filled(s, 4);
  for (int c = 0; c < 11; ++c) EXPECT_EQ(left.count({3, c}), 0u) << c;
  for (auto cell : Cells{{1, 7}, {1, 8}, {1, 9}, {2, 7}, {2, 10}})  // burnt by the FIRE bubble
    EXPECT_EQ(left.count(cell), 0u) << cell.first << "," << cell.second;
  EXPECT_EQ(left.count({1, 2}), 1u);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "wave"), 1);
}

// A WATER bubble that was fired washes the row of the first bubble above or beside it, in
// the order (row - 1, col), (row - 1, col + 1), (row - 1, col + 2), (row - 1, col - 2),
// (row, col + 1), (row, col - 1); its own row when there is none, or when it is in row 0.
TEST(Powerup, AFiredWaterBubbleChoosesTheRowAboveOrBeside) {
  struct Case {
    int row, col;
    std::vector<std::pair<int, int>> neighbours;  // the only other bubbles, besides row 0
    int washed;
  };
  const Case cases[] = {
      {3, 5, {{2, 5}, {2, 4}}, 2},  // (2, 5) is looked at first
      {3, 5, {{2, 7}}, 2},          // two to the right of the row above
      {3, 5, {{3, 6}}, 3},          // beside it
      {3, 5, {{2, 4}}, 3},          // (row - 1, col - 1) is not among the cells looked at
      {1, 5, {}, 0},                // the row above is row 0
  };
  for (const Case& c : cases) {
    std::map<std::pair<int, int>, int> cells{{{c.row, c.col}, 17}};
    std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/10\nSTARS 99990/99991/99992\n";
    for (int r = 0; r <= c.row; ++r)
      for (int col = 0; col < 11; ++col) {
        int v = r == 0 ? 1 + col % 4 : 0;
        if (r == c.row && col == c.col) v = 17;
        for (auto n : c.neighbours)
          if (n == std::pair{r, col}) v = 2;
        t += std::to_string(v) + (col < 10 ? " " : "\n");
      }
    FieldLaunch s(t);
    ASSERT_TRUE(s.untilReady());
    Ball* water = s.cell(c.row, c.col)->Busy();
    ASSERT_NE(water, nullptr);
    water->launched = true;  // as a shot that has landed
    water->ExecutePowerup({});
    // The wave puts one effect in every cell of the row it washes.
    std::set<int> rows;
    s.stepUntil([&] {
      for (Square* cell : s.grid().squares)
        for (engine::Transform* child : cell->transform().children())
          if (child->gameObject().getComponent<FieldEffect>()) rows.insert(cell->row);
      return !rows.empty();
    }, 60);
    EXPECT_EQ(rows, std::set<int>{c.washed}) << c.row << "," << c.col;
  }
}

// A bubble in the vine's way may go another way while a leaf grows over it (a pop sequence
// or a fall running at the same time): the vine goes on without it.
TEST(Powerup, TheVineGoesOnWhenABubbleInItsWayIsGone) {
  FieldLaunch s(field(8, {{{7, 5}, 16}}));
  ASSERT_TRUE(s.untilReady());
  Ball* grow = s.cell(7, 5)->Busy();
  bool done = false;
  grow->ExecutePowerup([&] { done = true; });
  s.eng().stepHeadless();  // the first leaf grows over (6, 5)
  for (int r : {6, 5}) s.eng().destroy(s.cell(r, 5)->Busy()->gameObject());
  EXPECT_TRUE(s.stepUntil([&] { return done; }));
  for (int r = 0; r < 7; ++r) EXPECT_EQ(s.cell(r, 5)->Busy(), nullptr) << r;
}
