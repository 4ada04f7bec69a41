#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Prefs.h"
#include "tests/app/RunPellaro.h"
#include "tests/support/TempDir.h"

// The guidance through the game binary, as a player meets it.
namespace {

nlohmann::json dumpFile(const std::filesystem::path& file) { return nlohmann::json::parse(fileText(file), nullptr, false); }

bool shown(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return true;
  return false;
}

}  // namespace

// After the newcomer packet (guidance step 1), the first level choice: the pre-level popup is
// darkened but for its play button, touches beside it do nothing, the play button starts the
// level and the guidance has passed its steps.
TEST(ShareApp, TheGuidanceLeadsToThePlayButtonAndTouchesOutsideTheHoleDoNothing) {
  TempDir data, dir;
  {
    engine::Prefs prefs(data.path() / engine::Prefs::defaultFileName());
    prefs.setInt("Lauched", 1);
    prefs.setInt("Lifes", 5);
    prefs.setString("ktGame_VELKO_UserData", R"({"newPlayerGuide":1})");
  }
  const auto d = [&](int f) { return dir.path() / ("d" + std::to_string(f) + ".json"); };
  std::ofstream script(dir.path() / "guide.txt");
  script << "300 click Canvas/Tutorial/Panel/Play\n"
            "360 click HUD/TopBar/Pause\n"
            "420 click Canvas/MenuPause/Panel/Levels\n"
            "480 click Canvas/LevelList/Panel/List/Level1\n"
            "540 dump " << d(540).string() << "\n"
            // The pre-level popup's close button and its level-list button, beside the hole.
            "560 tap 632 320\n"
            "580 tap 360 892\n"
            "620 dump " << d(620).string() << "\n"
            "640 click Canvas/MenuPlay/Panel/Play\n"
            "760 dump " << d(760).string() << "\n"
            "760 end\n";
  script.close();
  const Outcome r = pellaro("--headless --input " + quoted(dir.path() / "guide.txt") + " " + dirArg(data), true);
  ASSERT_EQ(r.status, 0) << r.out;
  const nlohmann::json menu = dumpFile(d(540));
  EXPECT_EQ(menu["state"], "PlayMenu");
  EXPECT_TRUE(shown(menu, "CanvasMask/b_Mask/mask"));
  EXPECT_FALSE(shown(menu, "CanvasMask/c_Mask"));
  EXPECT_FALSE(shown(menu, "CanvasMask/r_Mask"));
  const nlohmann::json after = dumpFile(d(620));
  EXPECT_EQ(after["state"], "PlayMenu") << "the close button did not take the touch";
  EXPECT_TRUE(shown(after, "Canvas/MenuPlay/Panel/Play"));
  EXPECT_TRUE(shown(after, "CanvasMask/b_Mask/mask"));
  const nlohmann::json played = dumpFile(d(760));
  EXPECT_NE(played["state"], "PlayMenu");
  EXPECT_FALSE(shown(played, "CanvasMask/b_Mask"));
  EXPECT_FALSE(shown(played, "Canvas/MenuPlay"));
  const auto store = nlohmann::json::parse(pellaro("prefs dump " + dirArg(data)).out);
  const auto user = nlohmann::json::parse(store.value("ktGame_VELKO_UserData", "{}"));
  EXPECT_EQ(user["newPlayerGuide"], 3) << "step 1 passed at the level scene, step 2 at the pre-level popup";
}
