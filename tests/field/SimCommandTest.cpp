/*
 * Runs the built command-line program as a child process and judges it from outside, by its exit
 * code and the text it prints. Each test builds an argument string and hands it to sim(), which
 * returns stdout and stderr merged into one string. Small helpers then pick the JSON lines out of
 * that text or count messages in it. Tests that need files of their own write them to a temporary
 * folder first, so the program finds them complete when it starts. Expected numbers come from the
 * fixtures, from the test's own input or from a second run of the program.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "tests/support/TempDir.h"

// `pellaro sim` as a player of the command line sees it.

namespace {

// The code stays -1 when the process cannot be started or does not exit normally, so a crash never
// passes for one of the exit codes 0, 1 or 2 that the tests expect.
struct SimRun {
  int code = -1;
  std::string out;
};

// The arguments go to a shell exactly as written, so a value with spaces must bring its own
// quotes, as the --shots list does. Because stderr is folded into stdout, line counts and message
// counts cover both streams.
SimRun sim(const std::string& args) {
  const std::string cmd = std::string(PELLARO_BIN_DIR) + "/pellaro sim " + args + " 2>&1";
  SimRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  // fgets takes at most 4095 characters at a time. A longer JSON line arrives in pieces, which the
  // appending joins again.
  std::array<char, 4096> buf;
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  // The output has been read to its end by now, so the child cannot be blocked on a full pipe
  // while pclose waits for it.
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string fixture(const char* name) { return std::string(PELLARO_TEST_DATA) + "/levels/" + name; }

// Skips notices and progress text and keeps the last line that begins with a brace. With --trace
// that is the summary, since the shot lines come before it. If there is no such line, parsing the
// empty string throws and the test fails.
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
  // The number after a file name is the line of the fault. The last two messages concern the file
  // as a whole and name no line.
  for (const Case& c : {Case{"bad_number.txt", "bad_number.txt:5: \"x\" is not a whole number"},
                        Case{"outside_catalogue.txt", "outside_catalogue.txt:5: cell value 40 is outside"},
                        Case{"missing_numbers.txt", "missing_numbers.txt:3: LIMIT needs 2 numbers"},
                        Case{"top_mode.txt", "MODE 0 (Top) has no target"},
                        Case{"no_such_file.txt", "no_such_file.txt cannot be read"}}) {
    SimRun r = sim("--level-file " + fixture(c.file) + " --bot");
    EXPECT_NE(r.code, 0) << c.file;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    // The state key belongs to a run's summary, so its absence shows that no result was printed
    // next to the error.
    EXPECT_EQ(r.out.find("\"state\""), std::string::npos) << r.out;
  }
  SimRun missing = sim("--level 150 --bot");
  EXPECT_NE(missing.code, 0);
  EXPECT_NE(missing.out.find("Levels/150"), std::string::npos) << missing.out;
}

TEST(SimCommand, TheBotPlaysALevelToItsEndAndReportsIt) {
  SimRun r = sim("--level-file " + fixture("small_win.txt") + " --seed 3 --bot --trace");
  ASSERT_EQ(r.code, 0) << r.out;
  nlohmann::json j = lastLine(r.out);
  EXPECT_EQ(j["seed"], 3);
  EXPECT_TRUE(j["state"] == "WinMenu" || j["state"] == "PreFailed") << j.dump();
  EXPECT_EQ(j["won"], j["state"] == "WinMenu");
  for (const char* key : {"level_file", "shots", "score", "moves_left", "targets_done", "targets_total",
                          "bubbles_left", "popped", "fallen", "sim_seconds", "wall_ms"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j.contains("stars"), j["won"].get<bool>()) << "a lost run has no stars";
  EXPECT_EQ(j["targets_total"], 3);
  // One trace line a shot, before the summary.
  const int shots = j["shots"];
  EXPECT_GT(shots, 0);
  // Every line of both streams counts here, so a stray warning fails the test as well: 12 shots
  // must give exactly 13 line ends.
  EXPECT_EQ(static_cast<int>(std::count(r.out.begin(), r.out.end(), '\n')), shots + 1) << r.out;
  // The same seed plays the same game.
  SimRun again = sim("--level-file " + fixture("small_win.txt") + " --seed 3 --bot");
  // This run goes without --trace, so the comparison also shows that tracing does not alter the
  // play. Wall time is left out because it differs between runs.
  nlohmann::json k = lastLine(again.out);
  for (const char* key : {"shots", "score", "state", "popped", "fallen", "sim_seconds"}) EXPECT_EQ(j[key], k[key]) << key;
}

// A tall field reaches above the screen: a shot that stops against a bubble up there settles into
// its cell. It used to be removed as a bubble that flew off, and its turn never ended.
TEST(SimCommand, AShotThatStopsAboveTheScreenSettlesAndEveryTurnEnds) {
  for (const char* seed : {"44", "357"}) {
    SimRun r = sim("--level-file " + fixture("stuck_shot_seed44.txt") + " --seed " + seed + " --bot --trace");
    ASSERT_EQ(r.code, 0) << r.out;
    const nlohmann::json j = lastLine(r.out);
    // The summary may lack the stalled key, and a missing key counts as false.
    EXPECT_FALSE(j.value("stalled", false)) << seed << ": " << j.dump();
    EXPECT_TRUE(j["state"] == "WinMenu" || j["state"] == "PreFailed") << seed << ": " << j.dump();
    EXPECT_EQ(static_cast<int>(std::count(r.out.begin(), r.out.end(), '\n')), j["shots"].get<int>() + 1) << r.out;
  }
}

TEST(SimCommand, ScriptedShotsAreReleasedInOrder) {
  // The escaped quotes keep the three aim points together as one shell argument. The frame limit
  // bounds the run, since no bot plays on after the scripted shots.
  SimRun r = sim("--level-file " + fixture("small_win.txt") + " --shots \"-1,1 1,1 0,2\" --trace --max-frames 1200");
  ASSERT_EQ(r.code, 0) << r.out;
  nlohmann::json j = lastLine(r.out);
  EXPECT_EQ(j["shots"], 3);
  EXPECT_NE(r.out.find("\"aim\":[-1.0,1.0]"), std::string::npos) << r.out;
  SimRun bad = sim("--level-file " + fixture("small_win.txt") + " --shots \"1;2\"");
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.out.find("\"1;2\" is not an aim point"), std::string::npos) << bad.out;
}

namespace {

std::vector<std::string> jsonLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] == '{') lines.push_back(line);
  return lines;
}

// A summary line without its wall time, which differs from run to run.
nlohmann::json withoutWallTime(const std::string& line) {
  // Erasing a key that is not there does nothing, so trace lines can go through here as well as
  // summaries.
  nlohmann::json j = nlohmann::json::parse(line);
  j.erase("wall_ms");
  return j;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// three times in "aaaa".
std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(SimCommand, SeedsOnThreadsPrintWhatEachSeedPrintsAloneInSeedOrder) {
  const std::string level = "--level-file " + fixture("small_win.txt") + " --bot";
  // Four seeds on three jobs give more plays than threads, so a play has to start after another
  // has finished, and the output order cannot simply follow the order in which threads end.
  SimRun many = sim(level + " --seeds 4-7 --jobs 3 --trace --summary");
  ASSERT_EQ(many.code, 0) << many.out;
  std::vector<std::string> lines = jsonLines(many.out);
  std::vector<std::string> expected;
  // Builds the reference by running each seed in a process of its own and joining the outputs in
  // seed order, each with its shot lines followed by its summary.
  for (int seed = 4; seed <= 7; ++seed) {
    auto alone = jsonLines(sim(level + " --seed " + std::to_string(seed) + " --trace").out);
    expected.insert(expected.end(), alone.begin(), alone.end());
  }
  // The extra line is the one --summary adds after all the runs. This must hold before the loop
  // below indexes both lists.
  ASSERT_EQ(lines.size(), expected.size() + 1) << many.out;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(withoutWallTime(lines[i]), withoutWallTime(expected[i])) << i;

  nlohmann::json summary = nlohmann::json::parse(lines.back());
  EXPECT_EQ(summary["seeds"], "4-7");
  EXPECT_EQ(summary["runs"], 4);
  int won = 0, shots = 0;
  // The seed key tells a run's summary from its shot lines, so the totals take each run once.
  // Shots of 10, 12, 11 and 13 would give a mean of 46 / 4 = 11.5.
  for (const std::string& line : expected)
    if (auto j = nlohmann::json::parse(line); j.contains("seed")) {
      won += j["won"].get<bool>();
      shots += j["shots"].get<int>();
    }
  EXPECT_EQ(summary["won"], won);
  EXPECT_DOUBLE_EQ(summary["shots_mean"].get<double>(), shots / 4.0);
  for (const char* key : {"win_rate", "win_rate_ci", "shots_sd", "shots_to_win", "moves_left", "near_misses", "moves",
                          "two_stars", "three_stars", "stars", "suggested_shares", "stalled"})
    EXPECT_TRUE(summary.contains(key)) << key;
  EXPECT_FALSE(summary.contains("one_star")) << "one star is every win";
  // Star scores are examined only if some seed won. They must not fall from one star to the next,
  // the third must be above zero, and each must be a multiple of 50.
  if (won > 0) {
    auto stars = summary["suggested_stars"].get<std::vector<int>>();
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_TRUE(stars[0] <= stars[1] && stars[1] <= stars[2] && stars[2] > 0) << summary.dump();
    for (int s : stars) EXPECT_EQ(s % 50, 0);
  }
}

TEST(SimCommand, ALevelFileIsReportedByItsPathAndANumberOnlyWhenItsNameIsOne) {
  // Sixty frames are enough here, because only the keys that identify the level are examined, not
  // how the play ends.
  nlohmann::json file = lastLine(sim("--level-file " + fixture("small_win.txt") + " --bot --max-frames 60").out);
  EXPECT_EQ(file["level_file"], fixture("small_win.txt"));
  EXPECT_FALSE(file.contains("level")) << file.dump();
  // This file is also given by path, but its name is the bare number 4, so the summary carries
  // both the path and the level number.
  const std::string shipped = std::string(PELLARO_SOURCE_RESOURCES) + "/Levels/4";
  nlohmann::json numbered = lastLine(sim("--level-file " + shipped + " --bot --max-frames 60").out);
  EXPECT_EQ(numbered["level_file"], shipped);
  EXPECT_EQ(numbered["level"], 4);
}

TEST(SimCommand, BadOptionsAndFilesGetOnePlainMessage) {
  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  // Exit code 2 stands for options that are refused, and 1 for options that are well formed but
  // lead to a file that cannot be played.
  const Case cases[] = {
      {"--level 0 --bot", 2, "--level must be a level number (a whole number from 1), not \"0\""},
      {"--level abc --bot", 2, "not \"abc\""},
      {"--max-frames -5 --bot", 2, "--max-frames must be a number of frames"},
      {"--seeds 1-x --bot", 2, "--seeds must be a range of seeds A-B such as 1-30, not \"1-x\""},
      {"--seeds 9-3 --bot", 2, "--seeds 9-3 ends before it begins"},
      {"--seeds 1-3 --seed 2 --bot", 2, "give --seed or --seeds, not both"},
      {"--seeds 1-3 --jobs 0 --bot", 2, "--jobs must be a number of threads"},
      {"--level-file " + std::string(PELLARO_TEST_DATA) + " --bot", 1, "is a folder, not a level file"},
      {"--level-file " + fixture("no_such_file.txt") + " --seeds 1-4 --bot", 1, "no_such_file.txt cannot be read"},
      {"--level-file " + fixture("bad_number.txt") + " --bot", 1, "bad_number.txt:5: \"x\" is not a whole number"},
  };
  for (const Case& c : cases) {
    SimRun r = sim(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
    // Exactly one occurrence is required, even where four seeds share the same missing file: the
    // fault must not be repeated for each seed.
    EXPECT_EQ(occurrences(r.out, c.message), 1u) << c.args << "\n" << r.out;
    EXPECT_EQ(r.out.find("not in range"), std::string::npos) << r.out;
    EXPECT_TRUE(jsonLines(r.out).empty()) << r.out;
  }
}

TEST(SimCommand, APlayersDataFolderIsPlayedOnACopyAndLeftAsItWas) {
  TempDir player;
  {
    // The store lives only in this inner block, so it is gone before the file is read back and
    // before the program starts.
    engine::Prefs store(player.path() / engine::Prefs::defaultFileName());
    // The store names level 9 while the run plays level 2, so a run that wrote its own level into
    // this folder would show up in the comparison.
    store.setInt("VELKO_OpenLevel", 9);
    store.setInt("Level.002.StarsCount", 1);
    store.setInt("Score2", 10);
  }
  const auto before = engine::Prefs(player.path() / engine::Prefs::defaultFileName(), engine::Prefs::Mode::ReadOnly).all();
  SimRun r = sim("--data-dir " + player.path().string() + " --level 2 --seeds 1-2 --bot");
  ASSERT_EQ(r.code, 0) << r.out;
  // Without --trace each seed prints one line, so two seeds give two.
  EXPECT_EQ(jsonLines(r.out).size(), 2u);
  EXPECT_EQ(occurrences(r.out, "holds a player's preference store; the simulation plays on a copy"), 1u) << r.out;
  const auto after = engine::Prefs(player.path() / engine::Prefs::defaultFileName(), engine::Prefs::Mode::ReadOnly).all();
  ASSERT_EQ(after.size(), before.size());
  // Entries are compared by position, so a changed order fails just as a changed value does.
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].key, before[i].key);
    EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
  }
  SimRun missing = sim("--data-dir " + (player.path() / "nowhere").string() + " --bot");
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.out.find("is not a folder"), std::string::npos) << missing.out;
}

// The designer's pack: one line a level in file order, faulty files reported whole and skipped,
// progress on stderr, CSV and a plot on request.
TEST(SimCommand, APackPlaysEveryLevelAndReportsEveryFaultOfABadFile) {
  TempDir pack;
  // The names 2 and 10 tell number order from text order, which would put 10 first.
  std::filesystem::copy_file(fixture("small_win.txt"), pack.path() / "2");
  std::filesystem::copy_file(fixture("bot_field.txt"), pack.path() / "10");
  std::ofstream(pack.path() / "7", std::ios::binary) << "\xEF\xBB\xBFMODE 2\nSIZE 11/70\nLIMIT 0/x\nSTARS 3/2/1\n1 9 77\n";
  std::ofstream(pack.path() / "notes.txt") << "not a level\n";
  // A cub walled in by unbreakable bubbles under the ceiling: never freed.
  std::ofstream(pack.path() / "12") << "MODE 2\nSIZE 11/70\nLIMIT 0/-20\nSTARS 100/200/300\n8 8 8 8 8 9 8 8 8 8 8\n"
                                       "8 8 8 8 8 8 8 8 8 8 8\n1 2 3 1 2 3 1 2 3 1 2\n";
  const std::string bad = (pack.path() / "7").string();
  // The folder out does not exist yet, so the program has to create it for the picture to be found
  // below.
  const std::string png = (pack.path() / "out" / "pack.png").string();

  SimRun r = sim("--pack " + pack.path().string() + " --seeds 1-3 --jobs 2 --plot " + png);
  // The exit code reports the faulty file even though the other three levels were played to the
  // end.
  EXPECT_EQ(r.code, 1) << r.out;
  // Each fault must start a line of its own. The first term finds it after a line break, and the
  // rfind at position 0 adds the case where it opens the whole output, which no line break
  // precedes.
  for (const char* fault : {":3: \"x\" is not a whole number", ":4: STARS must rise", ":5: cell value 77 is outside"})
    EXPECT_EQ(occurrences(r.out, "\n" + bad + fault) + (r.out.rfind(bad + fault, 0) == 0), 1u) << fault << "\n" << r.out;
  const auto lines = jsonLines(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  const auto first = nlohmann::json::parse(lines[0]), second = nlohmann::json::parse(lines[1]);
  const auto walled = nlohmann::json::parse(lines[2]);
  EXPECT_EQ(first["level"], 2);
  EXPECT_EQ(second["level"], 10);
  EXPECT_EQ(walled["level"], 12);
  EXPECT_EQ(walled["won"], 0);
  EXPECT_EQ(walled["near_misses"], 0) << "one cub short of one cub is no near miss";
  // The file writes this limit as -20, and the report gives it as 20 moves.
  EXPECT_EQ(walled["moves"], 20);
  ASSERT_TRUE(walled.contains("why")) << lines[2];
  EXPECT_NE(walled["why"][0].get<std::string>().find("no run freed every cub (at best 0 of 1)"), std::string::npos);
  EXPECT_EQ(first["runs"], 3);
  const auto band = first["win_rate_ci"].get<std::vector<double>>();
  EXPECT_TRUE(band[0] <= first["win_rate"].get<double>() && first["win_rate"].get<double>() <= band[1]) << lines[0];
  // Neither the faulty level nor notes.txt enters the totals: three levels with three seeds each
  // make nine runs.
  EXPECT_NE(r.out.find("pack: 3/3 levels, 9/9 runs"), std::string::npos) << r.out;
  std::ifstream picture(png, std::ios::binary);
  // If the picture is missing, the read leaves these eight zero bytes as they are and the
  // comparison with the PNG signature fails.
  std::string signature(8, '\0');
  picture.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");

  // The same plays as CSV: a header and a row a level, the same numbers.
  SimRun csv = sim("--pack " + (pack.path() / "2").string() + " --seeds 1-3 --jobs 2 --csv");
  EXPECT_EQ(csv.code, 0) << csv.out;
  EXPECT_NE(csv.out.find("level,level_file,runs,won,win_rate,win_rate_low,win_rate_high,"), std::string::npos);
  // The win count comes from the pack run above. The same level and seeds must give the same
  // number when played without the other levels.
  EXPECT_NE(csv.out.find("\n2," + (pack.path() / "2").string() + ",3," + std::to_string(first["won"].get<int>()) + ","),
            std::string::npos)
      << csv.out;

  SimRun mixed = sim("--pack " + pack.path().string() + " --level 3");
  EXPECT_NE(mixed.code, 0);
  EXPECT_NE(mixed.out.find("excludes"), std::string::npos) << mixed.out;
  EXPECT_TRUE(jsonLines(mixed.out).empty());
}

// Why a level was lost: every shot's landing cell, the colours and cubs left after it, and a
// picture of the board as the play ended.
TEST(SimCommand, TheTraceShowsWhatIsLeftAfterEachShotAndTheBoardIsPictured) {
  TempDir dir;
  const std::string png = (dir.path() / "board.png").string();
  SimRun r = sim("--level-file " + fixture("small_win.txt") + " --seed 3 --bot --trace --screenshot " + png);
  ASSERT_EQ(r.code, 0) << r.out;
  const auto lines = jsonLines(r.out);
  ASSERT_GE(lines.size(), 2u);
  const auto summary = nlohmann::json::parse(lines.back());
  // The last line is the summary, so the one before it describes the final shot, and its cub count
  // must agree with the summary: 3 targets with 2 done leave 1.
  const auto last = nlohmann::json::parse(lines[lines.size() - 2]);
  EXPECT_TRUE(last["colours_left"].is_object()) << last.dump();
  EXPECT_EQ(last["cubs_left"], summary["targets_total"].get<int>() - summary["targets_done"].get<int>());
  EXPECT_TRUE(last["cell"].is_array()) << last.dump();
  const auto first = nlohmann::json::parse(lines[0]);
  int bubbles = 0;
  for (const auto& [colour, count] : first["colours_left"].items()) bubbles += count.get<int>();
  EXPECT_GT(bubbles, 0) << first.dump();
  EXPECT_TRUE(std::filesystem::file_size(png) > 1000) << r.out;
  // One picture path cannot serve two plays, so a seed range together with --screenshot is refused
  // as a bad option.
  EXPECT_EQ(sim("--level-file " + fixture("small_win.txt") + " --seeds 1-2 --bot --screenshot " + png).code, 2);
}

// A level won with hundreds of moves left counts them down for more than the stall time: the
// countdown is progress, and the moves never pass what the file may state.
TEST(SimCommand, AWinWithHundredsOfMovesLeftIsNoStall) {
  TempDir dir;
  std::ifstream in(fixture("small_win.txt"));
  std::ostringstream text;
  text << in.rdbuf();
  std::string level = text.str();
  // Nine is the length of "LIMIT 0/5". If the fixture no longer held that text, replace would
  // throw out_of_range instead of letting the test play an unchanged level.
  level.replace(level.find("LIMIT 0/5"), 9, "LIMIT 0/999");
  std::ofstream(dir.path() / "many.txt") << level;
  SimRun r = sim("--level-file " + (dir.path() / "many.txt").string() + " --seed 3 --bot");
  ASSERT_EQ(r.code, 0) << r.out;
  const nlohmann::json j = lastLine(r.out);
  // Here the key must be missing altogether, which is stricter than a value of false.
  EXPECT_FALSE(j.contains("stalled")) << j.dump();
  EXPECT_EQ(j["state"], "WinMenu") << j.dump();
  EXPECT_GT(j["sim_seconds"].get<double>(), 60) << "the countdown outlasts the stall time";
  EXPECT_LE(j["moves_left"].get<int>(), 999);
}
