#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/ClientConfig.h"
#include "tests/app/RunPellaro.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TempDir.h"

// The popups and the autoplay through the game binary.

namespace {

nlohmann::json lastLine(const std::string& out) {
  std::istringstream in(out);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return nlohmann::json::parse(last, nullptr, false);
}

nlohmann::json dumpAt(const TempDir& dir, int frame) {
  return nlohmann::json::parse(fileText(dir.path() / ("d" + std::to_string(frame) + ".json")), nullptr, false);
}

bool shown(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return true;
  return false;
}

}  // namespace

// The pause popup by its button and by the back key: play resumes one second after it closes.
TEST(PopupApp, ThePausePopupOpensAndClosesByButtonAndBackKeyAndPlayResumesASecondLater) {
  TempDir dir, data;
  std::ofstream script(dir.path() / "pause.txt");
  const int dumps[] = {280, 302, 355, 365, 402, 442, 495, 505};
  pastFirstStart(data);
  // The first level's how-to-play popup is answered first.
  script << "220 click Canvas/Tutorial/Panel/Play\n240 click HUD/TopBar/Pause\n300 click Canvas/MenuPause/Panel/Continue\n400 key back\n440 key back\n";
  for (int f : dumps) script << f << " dump " << (dir.path() / ("d" + std::to_string(f) + ".json")).string() << "\n";
  script << "505 end\n";
  script.close();
  Outcome r = pellaro("--headless --now '2030-05-06 07:08:09' --input " + quoted(dir.path() / "pause.txt") + " " +
                      dirArg(data), true);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::pair<int, const char*> states[] = {{280, "Pause"},          {302, "WaitAfterClose"}, {355, "WaitAfterClose"},
                                                {365, "Playing"},        {402, "Pause"},          {442, "WaitAfterClose"},
                                                {495, "WaitAfterClose"}, {505, "Playing"}};
  for (const auto& [frame, state] : states) EXPECT_EQ(dumpAt(dir, frame)["state"], state) << "frame " << frame;
  const nlohmann::json paused = dumpAt(dir, 280);
  EXPECT_TRUE(shown(paused, "Canvas/MenuPause/Panel/Settings/SoundOn")) << "the settings sit in the pause popup";
  EXPECT_TRUE(shown(paused, "Canvas/MenuPause/Panel/Settings/MusicOn"));
  EXPECT_FALSE(shown(dumpAt(dir, 302), "Canvas/MenuPause"));
}

// From a fresh data folder, with a game server to reach and every video watched, the autoplay
// plays level after level through the popups: the level-end packets are paid and each cash
// window leads to the next level.
TEST(PopupApp, AutoplayFromAFreshFolderPlaysOnPastLevelThreeWithEverythingStored) {
  ServerProcess server;
  TempDir data, config;
  const std::filesystem::path configFile = clientConfig(server, config.path());
  // Level 3 begins near frame 6000; twice that leaves room on a slow machine.
  Outcome r = pellaro("--headless --autoplay --host-video success --frames 12000 --config " +
                      quoted(configFile) + " " + dirArg(data));
  ASSERT_EQ(r.status, 0) << r.out;
  const nlohmann::json summary = lastLine(r.out);
  ASSERT_TRUE(summary.is_object()) << r.out;
  EXPECT_EQ(summary["frames"], 12000);
  EXPECT_GE(summary["show_level"].get<int>(), 3) << summary.dump();
  EXPECT_EQ(summary["stalls"], nlohmann::json::array()) << summary.dump();
  const int won = summary["levels_won"];
  EXPECT_GE(won, 2);
  EXPECT_GE(summary["levels_started"].get<int>(), won);
  // Every win is paid (the last may still be on its popup when the run ends).
  EXPECT_GE(summary["popups"].value("cashWindow", 0), won - 1) << summary.dump();
  EXPECT_GT(summary["balance"].get<double>(), 0);
  for (const char* key : {"lives", "gems", "open_level"}) EXPECT_TRUE(summary[key].is_number()) << key;

  const nlohmann::json prefs = nlohmann::json::parse(pellaro("prefs dump " + dirArg(data)).out);
  for (const char* key : {"VELKO_OpenLevel", "VELKO_ShowLevel", "Lifes", "Gems"}) EXPECT_TRUE(prefs.contains(key)) << key;
  EXPECT_EQ(prefs["VELKO_ShowLevel"], summary["show_level"]);
  const int shownLevel = summary["show_level"];
  for (int level = 1; level < shownLevel; ++level) {
    char stars[32];
    std::snprintf(stars, sizeof stars, "Level.%03d.StarsCount", level);
    EXPECT_GE(prefs.value(stars, 0), 1) << stars;
    EXPECT_GT(prefs.value("Score" + std::to_string(level), 0), 0) << level;
  }
  const std::string history = prefs.value("ktGame_VELKO_UserData_WalletDataList", "");
  EXPECT_NE(history.find("Clearance red envelope"), std::string::npos) << history;
  // Every cent of the balance has its history entry (each credit rounds to a tenth of a cent).
  const nlohmann::json entries = nlohmann::json::parse(history, nullptr, false);
  ASSERT_TRUE(entries.is_array()) << history;
  double paid = 0;
  for (const auto& entry : entries) paid += entry.value("cashNum", 0.0);
  const nlohmann::json user = nlohmann::json::parse(prefs.value("ktGame_VELKO_UserData", ""), nullptr, false);
  ASSERT_TRUE(user.is_object());
  EXPECT_NEAR(user.value("cash", -1.0), paid, 0.0005 * static_cast<double>(entries.size()) + 1e-4) << history;
  EXPECT_NEAR(summary["balance"].get<double>(), paid, 0.0005 * static_cast<double>(entries.size()) + 1e-4);
  // The timed bonus was opened between shots and played to its cash reward: one use spent, its
  // wait running down.
  EXPECT_GE(summary["popups"].value("ClickRewardWindow", 0), 1) << summary.dump();
  EXPECT_NE(history.find("福利"), std::string::npos) << history;
  const nlohmann::json timedBonus = nlohmann::json::parse(prefs.value("ktGame_VELKO_UserData_fuliData", "{}"));
  EXPECT_EQ(timedBonus.value("timeNum", -1), 2) << timedBonus.dump();
  EXPECT_GT(timedBonus.value("PlayTime", 0.0), 0.0) << timedBonus.dump();
  EXPECT_LT(timedBonus.value("PlayTime", 600.0), 600.0) << timedBonus.dump();
}
