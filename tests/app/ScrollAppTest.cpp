/*
 * Scrolls the level list once by wheel and once by drag within a single run, then compares both
 * results with a dump of the untouched list. The store is seeded first, so that the script can
 * reach the list through the pause popup without meeting the newcomer packet. Positions come from
 * the rectangles in the dumps.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Prefs.h"
#include "tests/app/RunPellaro.h"
#include "tests/support/TempDir.h"

namespace {

nlohmann::json dumpFile(const std::string& file) { return nlohmann::json::parse(fileText(file), nullptr, false); }

// The pointer leads into the dump passed in, so the caller must keep that dump in a named variable
// while using it. An absent path gives null.
const nlohmann::json* objectAt(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

}  // namespace

// An input script's wheel and drag lines scroll the level list in the running game: the rows
// move up, the wheel brings the last one into the view, and no level is chosen.
TEST(ScrollApp, TheWheelAndADragOfAnInputScriptScrollTheLevelListToItsLastRow) {
  TempDir data, dir;
  {
    // The inner block ends this object's life before the game opens the same file.
    engine::Prefs prefs(data.path() / engine::Prefs::defaultFileName());
    prefs.setInt("Lauched", 1);
    prefs.setString("ktGame_VELKO_UserData", R"({"newPlayerGuide":9})");
  }
  const auto d = [&](const char* name) { return (dir.path() / name).string(); };
  std::ofstream script(dir.path() / "list.txt");
  // The second wheel line, +100, undoes the first, so the drag starts from the top again. The drag
  // goes from y 500 to 380 in steps of 30, 50 and 40, which is 120 upwards, and its release must
  // not count as a click on a row.
  script << "300 click Canvas/Tutorial/Panel/Play\n"
            "360 click HUD/TopBar/Pause\n"
            "420 click Canvas/MenuPause/Panel/Levels\n"
            "480 dump " << d("open.json") << "\n"
            "490 wheel 360 640 -100\n"
            "520 dump " << d("wheeled.json") << "\n"
            "530 wheel 360 640 100\n"
            "560 down 360 500\n561 move 360 470\n562 move 360 420\n563 move 360 380\n564 up 360 380\n"
            "640 dump " << d("dragged.json") << "\n"
            "640 end\n";
  script.close();
  const Outcome r = pellaro("--headless --input " + quoted(dir.path() / "list.txt") + " " + dirArg(data), true);
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* after : {"wheeled.json", "dragged.json"}) {
    SCOPED_TRACE(after);
    const nlohmann::json open = dumpFile(d("open.json"));
    const nlohmann::json moved = dumpFile(d(after));
    const auto* view = objectAt(moved, "Canvas/LevelList/Panel/ListView");
    const auto* first = objectAt(open, "Canvas/LevelList/Panel/List/Level1");
    const auto* firstNow = objectAt(moved, "Canvas/LevelList/Panel/List/Level1");
    const auto* last = objectAt(moved, "Canvas/LevelList/Panel/List/Level101");
    ASSERT_TRUE(view && first && firstNow && last);
    const float firstTop = (*first)["rect"][1], firstTopNow = (*firstNow)["rect"][1];
    EXPECT_LT(firstTopNow, firstTop) << "the rows moved up";
    EXPECT_EQ(moved["state"], open["state"]) << "no level was chosen";
    // Only the wheel is expected to reach the end; a drag of 120 just has to move the rows.
    if (std::string(after) != "wheeled.json") continue;
    // The wheel went to the end, however many level files there are.
    EXPECT_FALSE(firstNow->value("pressable", false)) << "the first row left the view";
    // A rect holds its top at index 1 and its height at index 3, so their sum is the bottom edge,
    // with y growing downwards.
    const float viewBottom = float((*view)["rect"][1]) + float((*view)["rect"][3]);
    const float lastBottom = float((*last)["rect"][1]) + float((*last)["rect"][3]);
    EXPECT_LE(lastBottom, viewBottom) << "the last row is in the view";
  }
}
