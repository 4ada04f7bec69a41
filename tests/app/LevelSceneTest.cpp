/*
 * Starts the game from a prepared or fresh store and checks the level number, lives and moves it
 * then shows. The seeded tests write the store before the run, since the binary reads the same
 * folder. Each run lasts a fixed number of frames and leaves a JSON scene dump, which the
 * assertions read. Two starts in one test share the data folder, so the second goes on from what
 * the first stored.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Prefs.h"
#include "tests/app/RunPellaro.h"
#include "tests/support/TempDir.h"

// The level scene as a player meets it: the real program on a real data folder.
namespace {

// The store a player's earlier runs left.
void storeLeft(const TempDir& data, const std::function<void(engine::Prefs&)>& write) {
  engine::Prefs prefs(data.path() / engine::Prefs::defaultFileName());
  prefs.setInt("Lauched", 1);
  write(prefs);
}

nlohmann::json dumped(const std::filesystem::path& file) { return nlohmann::json::parse(fileText(file)); }

std::string labelText(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o.value("text", "");
  // A missing object yields a marker naming its path, so a failed comparison says what was absent;
  // std::stoi throws on it.
  return "<no " + path + ">";
}

}  // namespace

TEST(LevelScene, PastTheLastLevelFileTheStoredShownLevelIsShown) {
  TempDir data, dir;
  storeLeft(data, [](engine::Prefs& p) {
    // The two numbers differ on purpose: a label of 13 can come from the shown level only, while
    // 101 would mean the open level was displayed.
    p.setInt("VELKO_OpenLevel", 101);
    p.setInt("VELKO_ShowLevel", 13);
  });
  ASSERT_EQ(pellaro("--headless --frames 150 --dump " + quoted(dir.path() / "d.json") + " " + dirArg(data)).status, 0);
  const auto d = dumped(dir.path() / "d.json");
  EXPECT_EQ(d["openLevel"], 101);
  EXPECT_EQ(d["showLevel"], 13);
  EXPECT_EQ(labelText(d, "HUD/TopBar/Level"), "13");
}

TEST(LevelScene, LivesComeBackForTheTimeTheGameWasClosed) {
  TempDir data, dir;
  storeLeft(data, [](engine::Prefs& p) {
    p.setInt("Lifes", 1);
    p.setString("DateOfExit", "2025-03-01 11:22:30");  // 2.5 refill times of 15 minutes before the start
  });
  const auto first = dir.path() / "first.json";
  ASSERT_EQ(pellaro("--headless --frames 120 --now '2025-03-01 12:00:00' --dump " + quoted(first) + " " + dirArg(data))
                .status,
            0);
  const auto d = dumped(first);
  EXPECT_EQ(d["lifes"], 3) << "two whole refill times: two lives, the cap not reached";
  // From 11:22:30 to 12:00:00 is 37:30, so two waits of 15:00 give 1 + 2 = 3 lives and 7:30 of the
  // third wait remains. The 120 frames take about two seconds off that, and the cut at 11
  // characters leaves the last digit open.
  EXPECT_EQ(labelText(d, "HUD/LifeCountdown").substr(0, 11), "(+1 in 07:2") << labelText(d, "HUD/LifeCountdown");
  auto store = nlohmann::json::parse(pellaro("prefs dump " + dirArg(data)).out);
  EXPECT_EQ(store["Lifes"], 3);
  EXPECT_EQ(store["DateOfExit"], "2025-03-01 12:00:02") << "leaving writes the moment";

  // An hour later the rest of the lives have come.
  const auto second = dir.path() / "second.json";
  ASSERT_EQ(pellaro("--headless --frames 60 --now '2025-03-01 13:00:00' --dump " + quoted(second) + " " + dirArg(data))
                .status,
            0);
  // From 12:00:02 to 13:00:00 holds three whole waits, more than the two lives needed to go from 3
  // to 5; the countdown label is then blank.
  EXPECT_EQ(dumped(second)["lifes"], 5);
  EXPECT_EQ(labelText(dumped(second), "HUD/LifeCountdown"), "   ");
}

// An exit time outside what the clock holds (a wrapped clock stored 1677) is unknown: it gives
// no lives.
TEST(LevelScene, AnExitTimeOutsideTheClocksRangeCountsNoTimeAway) {
  TempDir data, dir;
  storeLeft(data, [](engine::Prefs& p) {
    p.setInt("Lifes", 1);
    p.setString("DateOfExit", "1677-09-21 00:20:00");
  });
  const auto dump = dir.path() / "d.json";
  ASSERT_EQ(pellaro("--headless --frames 60 --now '2025-03-01 12:00:00' --dump " + quoted(dump) + " " + dirArg(data))
                .status,
            0);
  EXPECT_EQ(dumped(dump)["lifes"], 1);
  EXPECT_EQ(nlohmann::json::parse(pellaro("prefs dump " + dirArg(data)).out)["DateOfExit"], "2025-03-01 12:00:01");
}

TEST(LevelScene, KeysAimAndFireInAScriptedRun) {
  TempDir data, dir;
  const auto before = dir.path() / "before.json", after = dir.path() / "after.json";
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // game reads it. The dumps sit one frame either side of the shot, so the difference in moves is
  // that shot's.
  std::ofstream(dir.path() / "keys.txt") << "200 keydown left\n230 keyup left\n231 dump " << before.string()
                                          << "\n232 key space\n233 dump " << after.string() << "\n240 end\n";
  ASSERT_EQ(pellaro("--headless --input " + quoted(dir.path() / "keys.txt") + " " + dirArg(data)).status, 0);
  const auto a = dumped(before), b = dumped(after);
  ASSERT_EQ(a["state"], "Playing");
  EXPECT_EQ(b["state"], "BlockedGame") << "space fired";
  EXPECT_EQ(std::stoi(labelText(b, "HUD/TopBar/Moves")), std::stoi(labelText(a, "HUD/TopBar/Moves")) - 1);
}
