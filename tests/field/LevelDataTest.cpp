/*
 * Checks how bubble kinds and level files are read, from text to the state a level is played with.
 * LevelFiles is the fixture for the parser: it feeds text to the LevelData of its own engine, then
 * looks at the map, limits, targets and palette, or at the text of the LevelFileError. Map cells
 * are indexes into the catalogue, so the catalogue tests pin the numbers that the level tests rely
 * on. The remaining tests run a real scene, or read level files from a temporary resources folder,
 * as the menus do.
 */
#include "field/LevelData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "field/ItemCatalogue.h"
#include "field/LevelController.h"
#include "tests/support/FieldLaunch.h"
#include "tests/support/TestEngine.h"

namespace {

// Loaded once and shared by all tests in this process; callers get a reference to the static list,
// which they cannot change.
const std::vector<ItemKind>& shipped() {
  static const std::vector<ItemKind> items = loadItemCatalogue(engine::Resources(), "Items/catalogue");
  return items;
}

std::string header(int rows = 70) {
  return "MODE 2\nSIZE 11/" + std::to_string(rows) + "\nLIMIT 0/25\nCOLOR LIMIT 4\nSTARS 100/200/300\nPOWERUPS 1/0/1/0\n";
}

// The level store of an engine of the test's own.
class LevelFiles : public ::testing::Test {
 protected:
  LevelData& level() { return LevelData::of(*eng); }
  // Starts a fresh generator on each call, so a seed gives the same palette however often a test
  // parses. The last argument is the name that fault messages begin with.
  void parse(const std::string& text, uint64_t seed = 1) {
    engine::Random random(seed);
    level().ProcessGameDataFromString(text, shipped(), random, "Levels/test");
  }
  // Lists the colours in the order of their keys, which is the order that tests compare.
  std::vector<ItemColor> palette() {
    std::vector<ItemColor> out;
    for (auto& [key, colour] : level().colorsDict) out.push_back(colour);
    return out;
  }

  TestEngine eng;
};

}  // namespace

TEST(Catalogue, ShippedIndexesAreTheOnesLevelFilesUse) {
  const auto& items = shipped();
  // Stops here if the list is short, since the checks below index as far as 21.
  ASSERT_GE(items.size(), 22u);
  const ItemColor colours[] = {ItemColor::BLUE, ItemColor::GREEN, ItemColor::RED, ItemColor::VIOLET,
                               ItemColor::YELLOW, ItemColor::ORANGE};
  // Plain bubbles are 1 to 6 and cubs 9 to 14, in the same order of colours: 3 is a red bubble and
  // 11 a red cub.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(items[1 + i].color, colours[i]);
    EXPECT_EQ(items[1 + i].itemType, ItemTypes::Simple);
    EXPECT_EQ(items[9 + i].color, colours[i]);
    EXPECT_EQ(items[9 + i].itemType, ItemTypes::Cub);
  }
  EXPECT_EQ(items[7].color, ItemColor::random);
  EXPECT_EQ(items[8].color, ItemColor::Unbreakable);
  const Powerups powers[] = {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[15 + i].itemType, ItemTypes::Extra);
    EXPECT_EQ(items[15 + i].powerUp, powers[i]);
  }
  // 19 needs two hits (it becomes 20, which pops); 21 becomes a plain bubble of a random colour.
  EXPECT_EQ(items[19].itemType, ItemTypes::Breakable);
  EXPECT_EQ(items[19].appearBallAfterDestroyNum, 20);
  EXPECT_EQ(items[20].itemType, ItemTypes::Breakable);
  EXPECT_EQ(items[20].appearBallAfterDestroyNum, 0);
  EXPECT_EQ(items[21].itemType, ItemTypes::Breakable);
  EXPECT_EQ(items[items[21].appearBallAfterDestroyNum].color, ItemColor::random);
  for (const ItemKind& k : items) EXPECT_EQ(k.score, 10);
}

TEST(Catalogue, BadEntriesAreRefusedWithTheirPlace) {
  // Each text is valid JSON, so the refusal has to come from the catalogue's own checks. In the
  // third case 9 points past a list of just two entries.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"items": [{}, {"color": "PINK"}]})", "item 1: \"color\" has the unknown value \"PINK\""},
      {R"({"items": [{}, {"score": "ten"}]})", "item 1: \"score\" must be a whole number"},
      {R"({"items": [{}, {"itemType": "Breakable", "appearBallAfterDestroyNum": 9}]})", "is not a catalogue entry"},
      {R"({"items": [{}]})", "needs the empty entry 0 and at least one kind"},
      {R"([1, 2])", "expected an object"},
  };
  for (auto& [text, message] : cases) {
    try {
      parseItemCatalogue(nlohmann::json::parse(text), "cat.json");
      ADD_FAILURE() << text;
    } catch (const CatalogueError& e) {
      EXPECT_NE(std::string(e.what()).find("cat.json"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// The limit is raised to 0 before the addition; plainly adding 20 to -15 would give 5.
TEST_F(LevelFiles, ANegativeMoveLimitCountsAsNoneBeforeTheTwentyExtra) {
  parse("MODE 2\nSIZE 11/70\nLIMIT 0/-15\nSTARS 1/2/3\n9\n");
  EXPECT_EQ(level().LimitAmount(), 20.f);
}

TEST_F(LevelFiles, ReadsEveryKeywordAndPlaysTwentyMovesMore) {
  parse(header() + "1 1 2 0 0 0 0 0 0 0 9\n");
  EXPECT_EQ(level().LimitAmount(), 45.f);
  EXPECT_EQ(level().maxCols, 11);
  EXPECT_EQ(level().maxRows, 70);
  EXPECT_EQ(level().colors, 4);
  EXPECT_EQ(level().star1, 100);
  EXPECT_EQ(level().star2, 200);
  EXPECT_EQ(level().star3, 300);
  EXPECT_EQ(level().powerups, (std::array<int, 4>{1, 0, 1, 0}));
  EXPECT_EQ(level().GetTarget(), TargetType::RescuePets);
  EXPECT_EQ(level().GetTotalTargetCount(), 1);
  EXPECT_EQ(level().map[0], 1);
  EXPECT_EQ(level().map[10], 9);
  // Setting a limit below zero leaves zero, so the move count cannot go negative this way.
  level().SetLimitAmount(-1);
  EXPECT_EQ(level().LimitAmount(), 0.f);
}

TEST_F(LevelFiles, ColoursAreKeyedInOrderOfFirstAppearance) {
  // Row 1 names GREEN then random, unbreakable and a repeat; row 3 brings RED (through a cub).
  parse(header() + "2 7 8 2 0\n0 0 0 0 0\n8 11 2 0 0\n");
  EXPECT_EQ(palette(), (std::vector<ItemColor>{ItemColor::GREEN, ItemColor::RED}));
  // Cell 11 is the only cub in the map; the bubbles and the unbreakable cells are not targets.
  EXPECT_EQ(level().GetTotalTargetCount(), 1);
}

TEST_F(LevelFiles, AMapWithoutPlainColoursGetsTheDefaultPalette) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    parse(header() + "9 19 19 0 13\n", seed);  // cubs and breakables only: cubs name colours
    // Cubs alone are enough to make a palette: 9 is blue and 13 yellow. No default is added,
    // whatever the seed.
    EXPECT_EQ(palette(), (std::vector<ItemColor>{ItemColor::BLUE, ItemColor::YELLOW}));
    parse(header() + "19 20 21 8\n", seed);
    auto p = palette();
    // Nothing in this map names a colour, so the palette is filled up to the four of COLOR LIMIT.
    // Yellow and red come first; the other two are drawn by seed from blue, green and violet,
    // without a repeat.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], ItemColor::YELLOW);
    EXPECT_EQ(p[1], ItemColor::RED);
    for (std::size_t i = 2; i < 4; ++i) {
      EXPECT_TRUE(p[i] == ItemColor::BLUE || p[i] == ItemColor::GREEN || p[i] == ItemColor::VIOLET);
      EXPECT_EQ(std::count(p.begin(), p.end(), p[i]), 1);
    }
  }
}

TEST_F(LevelFiles, AShorterLevelLeavesTheRestOfTheMapEmpty) {
  std::string twenty = header(20), ten = header(10);
  for (int r = 0; r < 20; ++r) twenty += "1 2 3 1 2 3 1 2 3 1 9\n";
  for (int r = 0; r < 10; ++r) ten += "3 3 3 3 3 3 3 3 3 3 9\n";
  parse(twenty);
  parse(ten);
  // Ten rows of 11 cells are 110. The first level had filled 220, so cells 110 to 219 must have
  // been cleared by the second.
  for (int i = 0; i < LevelData::kCells; ++i) EXPECT_EQ(level().map[i], i < 110 ? (i % 11 == 10 ? 9 : 3) : 0) << i;
  // The count starts anew with each level: 10 cubs, not 20 and 10 together.
  EXPECT_EQ(level().GetTotalTargetCount(), 10);
}

TEST_F(LevelFiles, MalformedFilesNameTheFileAndLineAndChangeNothing) {
  // A good level goes in first, so that each refused one has something it could spoil.
  parse(header() + "1 2 3 9\n");
  const auto mapBefore = level().map;
  struct Case {
    std::string text, where, what;
  };
  const std::string tooMany = [] {
    std::string t = header();
    for (int r = 0; r < 71; ++r) t += "1 1 1 1 1 1 1 1 1 1 1\n";
    return t;
  }();
  // Each case gives the text, how the message must begin and what it must contain. A fault of the
  // file as a whole, such as a missing MODE line, has no line number to expect. The odd words test
  // quoting: unprintable bytes are written as hex escapes, quotes and backslashes get a backslash,
  // and a long word is cut after 80 characters. There, 79 letters and a two-byte letter make 80,
  // so the cut must not split that letter's bytes.
  const Case cases[] = {
      {header() + "1 2 x 3\n", "Levels/test:7:", "\"x\" is not a whole number"},
      {header() + "1 2 22 3\n", "Levels/test:7:", "cell value 22 is outside the bubble catalogue (0 to 21)"},
      {header() + "1 -1\n", "Levels/test:7:", "cell value -1"},
      {tooMany, "Levels/test:77:", "a map row beyond the 70 rows that SIZE declares"},
      {"MODE 2\nSIZE 11/1\nLIMIT 0/5\nSTARS 1/2/3\n9\n1\n", "Levels/test:6:", "beyond the 1 rows that SIZE declares"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0/1000\n", "Levels/test:3:", "LIMIT moves must be at most 999, not 1000"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0/2147483647\n", "Levels/test:3:", "at most 999"},
      {"MODE 2\nSIZE 11/70/5\n", "Levels/test:2:", "SIZE needs 2 numbers separated by \"/\", found 3"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0/5/1\n", "Levels/test:3:", "LIMIT needs 2 numbers separated by \"/\", found 3"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 1/2/3/4\n", "Levels/test:4:", "found 4"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 1/2/3\nPOWERUPS 1/1/1/1/1\n", "Levels/test:5:", "found 5"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 1/2/3\nPOWERUPS 0/-1/0/0\n", "Levels/test:5:",
       "POWERUPS counts must not be negative, not -1"},
      {"MODE 2 3\n", "Levels/test:1:", "\"2 3\" is not a whole number"},
      {header() + "15 16 17 18\n0 0 15\n", "Levels/test:", "the map holds no bubble a shot can pop"},
      {header() + "8 8 8 0 0\n", "Levels/test:", "the map holds no bubble a shot can pop"},
      {header(), "Levels/test:", "the map holds no bubble a shot can pop"},
      {header() + "1 \t 9\n", "Levels/test:7:", "\"\\t\" is not a whole number"},
      {header() + "1 a\x01\x7f\xff\"\\z\n", "Levels/test:7:", R"("a\x01\x7F\xFF\"\\z" is not a whole number)"},
      {header() + "1 " + std::string(79, 'x') + "\xc3\xa9yyyy 9\n", "Levels/test:7:",
       "\"" + std::string(79, 'x') + "\xc3\xa9\"… is not a whole number"},
      {header() + "1 1 1 1 1 1 1 1 1 1 1 1\n", "Levels/test:7:", "a row holds 11"},
      {"MODE 2\nSIZE 11\n", "Levels/test:2:", "SIZE needs 2 numbers"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0\n", "Levels/test:3:", "LIMIT needs 2 numbers"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0/20\nSTARS 1/2\n", "Levels/test:4:", "STARS needs 3 numbers"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0/20\nSTARS 1/2/3\nPOWERUPS 1/1/1\n", "Levels/test:5:", "POWERUPS needs 4"},
      {"MODE two\n", "Levels/test:1:", "\"two\" is not a whole number"},
      {"SIZE 11/70\nLIMIT 0/5\nSTARS 1/2/3\n1 9\n", "Levels/test:", "the MODE line is missing"},
      {"MODE 2\nLIMIT 0/5\nSTARS 1/2/3\n1 9\n", "Levels/test:4:", "a map row comes before the SIZE line"},
      {"MODE 2\nSIZE 10/70\n", "Levels/test:2:", "SIZE must state 11 cells per row"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0/5\nCOLOR LIMIT 6\n", "Levels/test:4:", "COLOR LIMIT must be 0 to 5"},
      {"MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 300/200/100\n", "Levels/test:4:", "STARS must rise"},
      {"MODE 0\nSIZE 11/70\nLIMIT 0/5\nSTARS 1/2/3\n1 1\n", "Levels/test:", "MODE 0 (Top) has no target that can be completed"},
      {"MODE 1\nSIZE 11/70\nLIMIT 0/5\nSTARS 1/2/3\n1 1\n", "Levels/test:", "MODE 1 (Round)"},
  };
  for (const Case& c : cases) {
    try {
      parse(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const LevelFileError& e) {
      const std::string msg = e.what();
      // Searching back from position 0 finds the text just at the very start, so this asks whether
      // the message begins with it.
      EXPECT_EQ(msg.rfind(c.where, 0), 0u) << msg;
      EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
    }
    // A refused file must leave the level whole: the map is the earlier one and the moves are
    // still 25 + 20.
    EXPECT_EQ(level().map, mapBefore);
    EXPECT_EQ(level().LimitAmount(), 45.f);
  }
}

// A designer mends a file in one go: every fault, one a line, each "FILE:LINE: reason" from the
// start of its line; a line with a fault is not reported missing as well.
TEST_F(LevelFiles, EveryFaultIsReportedInOnePassAndAByteOrderMarkIsSkipped) {
  try {
    parse("\xEF\xBB\xBFMODE 2\nSIZE 11/70\nLIMIT 0/x\nSTARS 3/2/1\n1 9 77\n1 q\n");
    ADD_FAILURE() << "accepted";
  } catch (const LevelFileError& e) {
    std::vector<std::string> lines;
    std::istringstream in(e.what());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::vector<std::string> starts = {"Levels/test:3: \"x\" is not a whole number", "Levels/test:4: STARS must rise",
                                             "Levels/test:5: cell value 77 is outside", "Levels/test:6: \"q\" is not"};
    // Equal counts also show that LIMIT and STARS, faulty but present, are not reported missing
    // too. The loop below needs the count to be right before it indexes the lines.
    ASSERT_EQ(lines.size(), starts.size()) << e.what();
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << lines[i];
  }
  // A file of nothing but faults: the first hundred, then how many more (the 50 rows left and
  // the map without a bubble to pop).
  std::string junk = header();
  for (int i = 0; i < 150; ++i) junk += "q\n";
  try {
    parse(junk);
    ADD_FAILURE() << "accepted";
  } catch (const LevelFileError& e) {
    const std::string what = e.what();
    // A hundred faults have 99 line ends between them, and one more comes before the closing
    // summary.
    EXPECT_EQ(std::count(what.begin(), what.end(), '\n'), 100) << what;
    EXPECT_NE(what.find(":1: and 51 more faults"), std::string::npos) << what;
  }
  // The mark is skipped in front of a good file too; otherwise the first line would not be read as
  // MODE.
  parse("\xEF\xBB\xBF" + header() + "2 9\n");
  EXPECT_EQ(level().map[0], 2);
  EXPECT_EQ(level().GetTarget(), TargetType::RescuePets);
}

// Lines are split on "\n" and empty pieces dropped: an empty line (or only the "\r" of a Windows
// line end) is no row, and neither is the piece after the last "\n"; a line of spaces is a map
// row without cells, so the rows after it come one lower.
TEST_F(LevelFiles, EmptyLinesAreNoRowsAndLinesOfSpacesAreEmptyRows) {
  // A cell's index is 11 times its row plus its column. In "0 9" the 9 stands in column 1, so 12
  // puts it in row 1, 23 in row 2 and 34 in row 3: one row lower for each line of spaces before
  // it.
  struct Case {
    const char* what;
    std::string rows;
    std::vector<int> nines;  // the cells holding 9, in order
  } cases[] = {
      {"empty lines", "9\n\n\n0 9\n", {0, 12}},
      {"a line of spaces", "9\n   \n0 9\n", {0, 23}},
      {"a line of one space", "9\n \n \n0 9", {0, 34}},
      {"Windows line ends", "9\r\n\r\n  \r\n0 9\r\n", {0, 23}},
      {"spaces after the last line end", "9\n0 9\n    ", {0, 12}},
      {"spaces before the first cell", "   9\n 0 9\n", {0, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parse("MODE 2\r\nSIZE 11/70\r\nLIMIT 0/5\r\nSTARS 1/2/3\n" + c.rows);
    // The header has Windows line ends, so 5 + 20 shows that the carriage return did not spoil the
    // number.
    EXPECT_EQ(level().LimitAmount(), 25.f);
    std::vector<int> nines;
    for (int i = 0; i < LevelData::kCells; ++i)
      if (level().map[i] == 9) nines.push_back(i);
    EXPECT_EQ(nines, c.nines);
  }
  // A row of spaces beyond the declared rows holds nothing and is not refused.
  parse("MODE 2\nSIZE 11/2\nLIMIT 0/999\nSTARS 1/2/3\n1 9\n9\n   \n");
  // 999 + 20 would be 1019; the sum is cut back to 999.
  EXPECT_EQ(level().LimitAmount(), 999.f) << "the twenty extra moves stop at what the win sequence counts down";
  EXPECT_EQ(level().maxRows, 2);
}

TEST(LevelScene, TheTargetNeedsAStarAsWellAsEveryCub) {
  FieldLaunch scene("MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 50/60/70\n1 1 0 0 0 0 0 0 0 0 9\n");
  // The target manager is made while the scene starts up and is null before that. Five frames must
  // be enough.
  ASSERT_TRUE(scene.stepUntil([&] { return LevelController::of(scene.eng()).current && scene.level().targetManager; }, 5));
  LevelData& level = scene.level();
  // Frees the one cub, which completes the target manager's part. The level as a whole still waits
  // for the star set below.
  level.AddTargetCount(1);
  EXPECT_TRUE(level.targetManager->CheckTargetComplete());
  EXPECT_FALSE(level.CheckTargetComplete());
  scene.main().stars = 1;
  EXPECT_TRUE(level.CheckTargetComplete());
}

TEST(LevelMenus, ModeLinesAloneAreReadForMenus) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "res" / "Levels");
  // The file is named by the bare level number. Its third line would be a fault if the whole file
  // were parsed, so a successful read shows that the menu stops at MODE.
  std::ofstream(dir.path() / "res" / "Levels" / "7") << "MODE 0\nSIZE 11/70\nnot read\n";
  engine::EngineConfig cfg;
  cfg.dataDir = dir.path();
  cfg.headless = true;
  cfg.resourcesDir = dir.path() / "res";
  engine::Engine eng(cfg);
  LevelData& level = LevelData::of(eng);
  // The level on the field: 2 of 3 cubs freed. A menu's read of another level leaves it so.
  level.SetTarget(TargetType::RescuePets);
  level.SetTotalTargetCount(3);
  level.AddTargetCount(2);
  level.colorsDict[1] = ItemColor::BLUE;
  // MODE 0 is refused in a level to be played, yet a menu can still be told of it.
  EXPECT_EQ(level.GetTargetOnLevel(7), TargetType::Top);
  EXPECT_EQ(level.GetTarget(), TargetType::RescuePets);
  EXPECT_EQ(level.GetTargetCount(), 2);
  EXPECT_EQ(level.GetTotalTargetCount(), 3);
  EXPECT_EQ(level.colorsDict.size(), 1u);
  // A level file that does not exist gives false and a text naming it, not an exception.
  EXPECT_FALSE(level.LoadLevel(8));
  EXPECT_NE(level.loadError.find("Levels/8"), std::string::npos) << level.loadError;
  EXPECT_FALSE(level.LoadDataFromLocal(8));
}

// Inputs the fuzzer found (tests/data/fuzz/level_*): each is refused, naming its line.
TEST_F(LevelFiles, FuzzFindingsAreRefused) {
  const std::pair<const char*, const char*> findings[] = {
      // A second SIZE after the rows left cells below the rows it declared.
      {"level_size_after_rows.txt", "Levels/test:7: SIZE comes after map rows"},
  };
  for (auto [name, message] : findings) {
    // Opened as binary so that the bytes reach the parser unchanged, line ends included.
    std::ifstream in(std::filesystem::path(PELLARO_TEST_DATA) / "fuzz" / name, std::ios::binary);
    // Without this check a file that cannot be opened would be parsed as empty text and be refused
    // for another reason.
    ASSERT_TRUE(in) << name;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
      parse(text);
      ADD_FAILURE() << name << " was accepted";
    } catch (const LevelFileError& e) {
      // Compares the whole message, so a second fault reported beside this one would fail the
      // test.
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}
