#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

// `pellaro sim` as a player of the command line sees it.

namespace {

struct SimRun {
  int code = -1;
  std::string out;
};

SimRun sim(const std::string& args) {
  const std::string cmd = std::string(PELLARO_BIN_DIR) + "/pellaro sim " + args + " 2>&1";
  SimRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string fixture(const char* name) { return std::string(PELLARO_TEST_DATA) + "/levels/" + name; }

nlohmann::json lastLine(const std::string& out) {
  std::istringstream in(out);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty() && line[0] == '{') last = line;
  return nlohmann::json::parse(last);
}

}  // namespace

TEST(SimCommand, AMalformedLevelFileEndsInAClearErrorAndAFailingExit) {
  struct Case {
    const char* file;
    const char* message;
  };
  for (const Case& c : {Case{"bad_number.txt", "bad_number.txt:5: \"x\" is not a whole number"},
                        Case{"outside_catalogue.txt", "outside_catalogue.txt:5: cell value 40 is outside"},
                        Case{"missing_numbers.txt", "missing_numbers.txt:3: LIMIT needs 2 numbers"},
                        Case{"top_mode.txt", "MODE 0 (Top) has no target"},
                        Case{"no_such_file.txt", "no_such_file.txt cannot be read"}}) {
    SimRun r = sim("--level-file " + fixture(c.file) + " --bot");
    EXPECT_NE(r.code, 0) << c.file;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"state\""), std::string::npos) << r.out;
  }
  SimRun missing = sim("--level 99 --bot");
  EXPECT_NE(missing.code, 0);
  EXPECT_NE(missing.out.find("Levels/99"), std::string::npos) << missing.out;
}

TEST(SimCommand, TheBotPlaysALevelToItsEndAndReportsIt) {
  SimRun r = sim("--level-file " + fixture("small_win.txt") + " --seed 3 --bot --trace");
  ASSERT_EQ(r.code, 0) << r.out;
  nlohmann::json j = lastLine(r.out);
  EXPECT_EQ(j["seed"], 3);
  EXPECT_TRUE(j["state"] == "WinMenu" || j["state"] == "PreFailed") << j.dump();
  EXPECT_EQ(j["won"], j["state"] == "WinMenu");
  for (const char* key : {"level", "shots", "score", "stars", "moves_left", "targets_done", "targets_total",
                          "bubbles_left", "popped", "fallen", "sim_seconds", "wall_ms"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["targets_total"], 3);
  // One trace line a shot, before the summary.
  const int shots = j["shots"];
  EXPECT_GT(shots, 0);
  EXPECT_EQ(static_cast<int>(std::count(r.out.begin(), r.out.end(), '\n')), shots + 1) << r.out;
  // The same seed plays the same game.
  SimRun again = sim("--level-file " + fixture("small_win.txt") + " --seed 3 --bot");
  nlohmann::json k = lastLine(again.out);
  for (const char* key : {"shots", "score", "state", "popped", "fallen", "sim_seconds"}) EXPECT_EQ(j[key], k[key]) << key;
}

TEST(SimCommand, ScriptedShotsAreReleasedInOrder) {
  SimRun r = sim("--level-file " + fixture("small_win.txt") + " --shots \"-1,1 1,1 0,2\" --trace --max-frames 1200");
  ASSERT_EQ(r.code, 0) << r.out;
  nlohmann::json j = lastLine(r.out);
  EXPECT_EQ(j["shots"], 3);
  EXPECT_NE(r.out.find("\"aim\":[-1.0,1.0]"), std::string::npos) << r.out;
  SimRun bad = sim("--level-file " + fixture("small_win.txt") + " --shots \"1;2\"");
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.out.find("\"1;2\" is not an aim point"), std::string::npos) << bad.out;
}
