/*
 * Plays game levels without a window over one seed or many and writes the results to stdout as
 * JSON lines, or as CSV rows for a pack; refusals and progress go to stderr. addSimVerb binds the
 * command line to a SimOptions, and once that is parsed runSim turns it through readRequest into a
 * Request. From there runSim plays the one level itself, or runPack plays a list of level files.
 * Both receive outcomes through callbacks, and designerLine condenses the runs of a level into one
 * line. The exit code is 0 when all went well, 1 for a fault, 2 for a usage fault and 3 when a run
 * stalled.
 */
#include "app/pellaro/Sim.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>
#include <variant>

#include <spdlog/spdlog.h>
#include <unistd.h>

#include "app/pellaro/PackPlot.h"
#include "art/Install.h"
#include "engine/draw/Renderer.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "field/ItemCatalogue.h"
#include "field/LevelFile.h"
#include "flow/MenuManager.h"
#include "scenes/LevelSim.h"

namespace {

using Json = nlohmann::ordered_json;

// Both ends of a range count, so readRequest compares the difference with this: 1-100000 differs
// by 99999 and passes, 0-100000 is refused.
constexpr uint64_t kMostSeeds = 100000;  // in one --seeds range; each run is kept for the summary

// printTrace indexes this by the position in coloursLeft, so the order must match that of the
// colours there and there must be a name for each of them.
constexpr const char* kColourNames[] = {"blue", "green", "red", "violet", "yellow", "orange"};
constexpr const char* kCatalogue = "Items/catalogue";  // the game scene's bubble catalogue

Json point(engine::Vec2 p) { return Json::array({p.x, p.y}); }

// To `decimals` places, so that the JSON shows the short form.
double rounded(double v, int decimals) {
  // For example 0.66667 to 3 places becomes 666.67, rounds to 667 and comes back as 0.667.
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

// lround takes halves away from zero: 1224 gives 24.48 and so 1200, while 1225 gives 24.5 and so
// 1250.
int toFifty(double v) { return static_cast<int>(std::lround(v / 50) * 50); }

// The text must be a number from end to end: from_chars skips no leading space and takes no plus
// sign, the check of `end` refuses a tail as in "12a", and a value too big for 64 bits comes back
// as an error in `ec`. Both bounds are allowed values.
std::optional<int64_t> wholeNumber(const std::string& text, int64_t least, int64_t most) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || v < least || v > most)
    return std::nullopt;
  return v;
}

// Seeds use the whole unsigned 64-bit range, which wholeNumber could not hold. For an unsigned
// type from_chars takes no minus sign, so "-5" is refused rather than wrapped.
std::optional<uint64_t> seedNumber(std::string_view text) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// A usage fault: one plain line and exit code 2.
int refuse(const std::string& why) {
  // Written to stderr so that stdout carries only results. Callers return the code straight away,
  // which in readRequest and packFiles fills the int side of their variant.
  std::cerr << "sim: " << why << "\n";
  return 2;
}

// What was asked for, once its numbers are read.
struct Request {
  // The pattern for every play: runPack copies it for each level and then sets the file and
  // number.
  LevelSim sim;
  // Both ends are played, so a single seed has `first` equal to `last`.
  uint64_t first = 1, last = 1;
  int jobs = 1;
};

// The identity of the level in every line: the level number, or the file (with its number only
// when its name is one).
void identify(Json& line, const SimOptions& o, int level) {
  if (!o.levelFile.empty()) {
    line["level_file"] = o.levelFile;
    if (levelNumberOf(o.levelFile)) line["level"] = level;
  } else {
    line["level"] = level;
  }
}

// The JSON type keeps keys in the order they are first set, so the order of the assignments here
// is the order a reader sees. Keys that matter only at times, such as the stars of a won run or
// the lamps used, are left out rather than written as 0.
Json seedLine(const SimOptions& o, const LevelSimOutcome& out) {
  const LevelRunResult& r = out.result;
  Json line;
  identify(line, o, r.level);
  line["seed"] = out.seed;
  line["shots"] = r.shots;
  line["state"] = std::string(gameStateName(r.finalState));
  line["won"] = r.won;
  line["score"] = r.score;
  if (r.won) line["stars"] = r.stars;
  line["moves_left"] = static_cast<int>(r.movesLeft);
  line["targets_done"] = r.targetsDone;
  line["targets_total"] = r.targetsTotal;
  line["bubbles_left"] = r.bubblesLeft;
  line["popped"] = r.popped;
  line["fallen"] = r.fallen;
  if (r.lampsUsed) line["lamps_used"] = r.lampsUsed;
  if (r.colorBallsUsed) line["color_balls_used"] = r.colorBallsUsed;
  // Kept to the millisecond here, and the wall time below to a tenth of one.
  line["sim_seconds"] = std::round(r.simSeconds * 1000) / 1000;
  line["wall_ms"] = std::round(out.wallMs * 10) / 10;
  line["frames"] = r.frames;
  if (r.stalled) line["stalled"] = true;
  return line;
}

// Called before seedLine's line is printed, so a seed's shots stand above its summary. Shots count
// from 1.
void printTrace(const LevelRunResult& r) {
  for (std::size_t i = 0; i < r.trace.size(); ++i) {
    const LevelRunShot& s = r.trace[i];
    Json line;
    line["shot"] = i + 1;
    line["aim"] = point(s.aim);
    // A negative row means there is no cell to show, and the key then holds null; "expected" below
    // is left out instead.
    line["cell"] = s.row >= 0 ? Json::array({s.row, s.col}) : Json();
    if (s.expectedRow >= 0) line["expected"] = Json::array({s.expectedRow, s.expectedCol});
    // The sign gives the side: below zero is left, above is right, and 0 leaves the key out.
    if (s.expectedWall != 0) line["rebound"] = s.expectedWall < 0 ? "left" : "right";
    line["popped"] = s.popped;
    line["fallen"] = s.fallen;
    line["score"] = s.scoreAfter;
    // Made as an object from the start, so that a board with no colours left prints {} and not
    // null.
    Json colours = Json::object();
    for (std::size_t c = 0; c < s.coloursLeft.size(); ++c)
      if (s.coloursLeft[c] > 0) colours[kColourNames[c]] = s.coloursLeft[c];
    line["colours_left"] = colours;
    line["cubs_left"] = s.cubsLeft;
    std::cout << line.dump() << "\n";
  }
}

// Star thresholds that give a level the spread of the shipped ones, from the bot's winning
// scores: the first star at 35% of the lowest, the third at the median, the second at 70% of
// the third; in steps of 50, rising. Empty when no run was won.
std::optional<std::array<int, 3>> suggestedStars(std::vector<int> wins) {
  // Traced for wins of 1000, 1200, 1500 and 2100: the median is 1350 and so is the third star; 70%
  // of that is 945, which rounds to 950 for the second; 35% of the lowest win is 350 for the
  // first.
  if (wins.empty()) return std::nullopt;
  std::sort(wins.begin(), wins.end());
  const std::size_t n = wins.size();
  const double median = n % 2 ? wins[n / 2] : (wins[n / 2 - 1] + wins[n / 2]) / 2.0;
  // The floor of 50 keeps the third star above 0 when the scores are tiny. The two minimums below
  // hold the order when rounding or close scores would upset it, so neighbours can be equal but
  // never fall.
  const int third = std::max(50, toFifty(median));
  const int second = std::min(third, toFifty(0.7 * third));
  const int first = std::min(second, toFifty(0.35 * wins.front()));
  return std::array<int, 3>{first, second, third};
}

// The 95% Wilson interval of `won` wins in `runs`: sound at a rate of 0 or 1 and for few runs.
std::array<double, 2> winInterval(double won, double runs) {
  // With no runs nothing is known, so the interval is the whole range, and the divisions below
  // never see a zero.
  if (runs <= 0) return {0, 1};
  constexpr double z = 1.96;
  const double p = won / runs, d = 1 + z * z / runs;
  const double centre = (p + z * z / (2 * runs)) / d;
  // For 10 wins in 10 runs, p is 1 and d is 1.384, the centre is 0.861 and the half width 0.139,
  // which gives 0.722 to 1. A plain p plus or minus its error would have no width at all here.
  const double half = z * std::sqrt(p * (1 - p) / runs + z * z / (4 * runs * runs)) / d;
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// The 10th, 50th and 90th percentiles (nearest rank); null when there are none.
Json percentiles(std::vector<double> v) {
  // Returned as null and not as an empty object; runPack tests for an object before it reads the
  // p50.
  if (v.empty()) return Json();
  std::sort(v.begin(), v.end());
  Json out;
  for (int q : {10, 50, 90}) {
    // With 12 values the ranks are 2, 6 and 11, from 1.2, 6 and 10.8 rounded up. Ranks count from
    // 1 and the index from 0; the lower bound of 1 below keeps the unsigned subtraction from
    // wrapping.
    const auto rank = static_cast<std::size_t>(std::ceil(q / 100.0 * static_cast<double>(v.size())));
    out["p" + std::to_string(q)] = rounded(v[std::max<std::size_t>(rank, 1) - 1], 1);
  }
  return out;
}

// The shares of all runs won with two and with three stars under the thresholds `t`.
Json starShares(const std::vector<int>& wins, const std::array<int, 3>& t, double runs) {
  // A score that reaches the third threshold counts in both sums, so "two_stars" means two or
  // more. The divisor is all runs, lost ones too, and must not be 0; designerLine checks that
  // first.
  int two = 0, three = 0;
  for (int score : wins) {
    two += score >= t[1];
    three += score >= t[2];
  }
  return Json{{"two_stars", rounded(two / runs, 3)}, {"three_stars", rounded(three / runs, 3)}};
}

Json stars(const std::array<int, 3>& t) { return Json::array({t[0], t[1], t[2]}); }

// The level designer's line over all runs of one level; `file` is the level as read, when it was.
Json designerLine(Json line, uint64_t first, uint64_t last, const std::vector<LevelSimOutcome>& outs,
                  const std::optional<LevelFile>& file) {
  // Held as a double so that the rates below divide without dropping the fraction.
  const double runs = static_cast<double>(outs.size());
  int won = 0, stalled = 0, nearMisses = 0, bestCubs = 0, cubs = 0;
  int twoStars = 0, threeStars = 0;
  // Summing the shots and their squares gives the mean and the spread in one pass, without keeping
  // the count of each run.
  double shots = 0, shotsSquared = 0, lostShare = 0;
  std::vector<int> wins;
  std::vector<double> shotsToWin, movesLeft;
  for (const auto& out : outs) {
    const LevelRunResult& r = out.result;
    shots += r.shots;
    shotsSquared += static_cast<double>(r.shots) * r.shots;
    stalled += r.stalled;
    // Taken as maxima over the runs, for the hint that no run freed every cub.
    cubs = std::max(cubs, r.targetsTotal);
    bestCubs = std::max(bestCubs, r.targetsDone);
    if (!r.won) {
      // Near misses: lost runs that freed all cubs but one (of two or more).
      nearMisses += r.targetsTotal > 1 && r.targetsDone + 1 == r.targetsTotal;
      // Summed as shares, so that lost runs with 2 of 4 and 3 of 4 cubs freed give 0.5 and 0.75,
      // and 0.625 on average below.
      if (r.targetsTotal > 0) lostShare += static_cast<double>(r.targetsDone) / r.targetsTotal;
      continue;
    }
    ++won;
    wins.push_back(r.score);
    shotsToWin.push_back(r.shots);
    movesLeft.push_back(r.movesLeft);
    // These use the stars the run itself reported; starShares instead counts scores against the
    // suggested thresholds.
    twoStars += r.stars >= 2;
    threeStars += r.stars >= 3;
  }
  const double mean = runs > 0 ? shots / runs : 0;
  const auto band = winInterval(won, runs);
  line["seeds"] = std::to_string(first) + "-" + std::to_string(last);
  line["runs"] = outs.size();
  line["won"] = won;
  line["win_rate"] = runs > 0 ? rounded(won / runs, 3) : 0.0;
  line["win_rate_ci"] = Json::array({rounded(band[0], 3), rounded(band[1], 3)});
  line["shots_mean"] = rounded(mean, 2);
  // The variance is the mean of the squares less the square of the mean: 10 and 14 shots give 148
  // - 144 = 4, so 2. When all runs are alike rounding can leave a value just below 0, and the
  // inner maximum keeps that out of the square root.
  line["shots_sd"] = rounded(std::sqrt(std::max(0.0, runs > 0 ? shotsSquared / runs - mean * mean : 0.0)), 2);
  line["shots_to_win"] = percentiles(shotsToWin);
  line["moves_left"] = percentiles(movesLeft);
  line["near_misses"] = nearMisses;
  // Null when no run was lost, as there would be nothing to divide by.
  line["lost_cubs_freed"] = won < runs ? Json(rounded(lostShare / (runs - won), 3)) : Json();
  // A negative count in the file is taken as 0 before the extra moves are added, and the sum is
  // held to the maximum.
  if (file) line["moves"] = std::min(std::max(0, file->moves) + LevelFile::kExtraMoves, LevelFile::kMaxMoves);
  line["two_stars"] = runs > 0 ? rounded(twoStars / runs, 3) : 0.0;
  line["three_stars"] = runs > 0 ? rounded(threeStars / runs, 3) : 0.0;
  const auto suggested = suggestedStars(wins);
  if (file) line["stars"] = stars(file->stars);
  line["suggested_stars"] = suggested ? stars(*suggested) : Json();
  line["suggested_shares"] = suggested && runs > 0 ? starShares(wins, *suggested, runs) : Json();
  line["stalled"] = stalled;

  // Why a level may be unwinnable, or its stars out of reach.
  Json hints = Json::array();
  // Asks for no win at all and no run that freed every cub; a level that was cleared of cubs yet
  // lost for another reason gets no such hint.
  if (won == 0 && cubs > 0 && bestCubs < cubs)
    hints.push_back("no run freed every cub (at best " + std::to_string(bestCubs) + " of " + std::to_string(cubs) +
                    "): a cub may be out of reach, walled in by bubbles no shot pops");
  if (won == 0 && stalled > 0) hints.push_back(std::to_string(stalled) + " runs stalled: no shot could be played");
  if (file) {
    const int bestWin = wins.empty() ? 0 : *std::max_element(wins.begin(), wins.end());
    static const char* kStar[] = {"first", "second", "third"};
    // Goes from the third star down and stops at the first one out of reach, so at most one hint
    // comes of it. With thresholds 300, 900 and 1500 and a best win of 1200, only the third is
    // named. Without a win there is no score to compare with and the loop does not run.
    for (int k = 2; k >= 0 && won > 0; --k)
      if (file->stars[std::size_t(k)] > bestWin) {
        hints.push_back(std::string("the ") + kStar[k] + " star (" + std::to_string(file->stars[std::size_t(k)]) +
                        ") is above any winning score reached (" + std::to_string(bestWin) + ")");
        break;
      }
  }
  // The key is absent when there is nothing to say; the CSV then has an empty cell.
  if (!hints.empty()) line["why"] = hints;
  return line;
}

// Reads the options into a request; a usage fault gives its exit code instead.
std::variant<Request, int> readRequest(const CommonOptions& common, bool dataDirGiven, const SimOptions& o) {
  // Checks run in order and the first fault ends the reading, so only one is reported at a time.
  Request q;
  const auto level = wholeNumber(o.level, 1, std::numeric_limits<int>::max());
  if (!level) return refuse("--level must be a level number (a whole number from 1), not \"" + o.level + "\"");
  q.sim.level = static_cast<int>(*level);
  if (!o.levelFile.empty()) {
    q.sim.levelFile = o.levelFile;
    // A number in the file's name wins over --level; a file without one keeps the value of
    // --level, which is checked in either case.
    if (auto n = levelNumberOf(o.levelFile)) q.sim.level = *n;
  }
  const auto frames = wholeNumber(o.maxFrames, 1, std::numeric_limits<int64_t>::max());
  if (!frames) return refuse("--max-frames must be a number of frames (a whole number from 1), not \"" + o.maxFrames + "\"");
  q.sim.run.maxFrames = *frames;
  // A pack is played by the bot even when --bot is not given.
  q.sim.run.bot = o.bot || !o.pack.empty();
  if ((o.csv || !o.plot.empty()) && o.pack.empty()) return refuse("--csv and --plot go with --pack");
  const auto colorBalls = wholeNumber(o.colorBalls, 0, 1000), aimBoosts = wholeNumber(o.aimBoosts, 0, 1000);
  if (!colorBalls) return refuse("--color-balls must be a count from 0 to 1000, not \"" + o.colorBalls + "\"");
  if (!aimBoosts) return refuse("--aim-boosts must be a count from 0 to 1000, not \"" + o.aimBoosts + "\"");
  q.sim.run.botOptions.colorBalls = static_cast<int>(*colorBalls);
  q.sim.run.botOptions.aimBoosts = static_cast<int>(*aimBoosts);
  q.sim.run.botOptions.lamps = !o.noLamps;

  // Text from the option and text from the file take the same way through parseShots; the command
  // line allows only one of the two.
  std::string shotText = o.shots;
  if (!o.shotsFile.empty()) {
    std::ifstream in(o.shotsFile);
    if (!in) return refuse("cannot read the shots file " + o.shotsFile);
    std::ostringstream text;
    text << in.rdbuf();
    shotText = text.str();
  }
  std::string error;
  auto shots = parseShots(shotText, error);
  if (!shots) return refuse("shots: " + error);
  q.sim.run.shots = std::move(*shots);

  q.first = q.last = common.seed;
  if (!o.seeds.empty()) {
    // The seed has a value even when nobody typed one, so the count of the option is what tells
    // whether it was given.
    if (o.seedOption && o.seedOption->count() > 0) return refuse("give --seed or --seeds, not both");
    const auto dash = o.seeds.find('-');
    // Split at the first dash: "1-30" gives 1 and 30. Without a dash both ends are empty, and
    // "-3-5" or "1-2-3" fails because one part is no plain number.
    const auto a = dash == std::string::npos ? std::nullopt : seedNumber(std::string_view(o.seeds).substr(0, dash));
    const auto b = dash == std::string::npos ? std::nullopt : seedNumber(std::string_view(o.seeds).substr(dash + 1));
    if (!a || !b) return refuse("--seeds must be a range of seeds A-B such as 1-30, not \"" + o.seeds + "\"");
    if (*b < *a) return refuse("--seeds " + o.seeds + " ends before it begins");
    // Safe from unsigned wrap only after the check above that the range does not run backwards.
    if (*b - *a >= kMostSeeds) return refuse("--seeds " + o.seeds + " holds more than " + std::to_string(kMostSeeds) + " seeds");
    q.first = *a;
    q.last = *b;
  }
  // hardware_concurrency may return 0 when the number is not known, hence at least one thread.
  q.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (!o.jobs.empty()) {
    const auto jobs = wholeNumber(o.jobs, 1, 1024);
    if (!jobs) return refuse("--jobs must be a number of threads from 1 to 1024, not \"" + o.jobs + "\"");
    q.jobs = static_cast<int>(*jobs);
  }

  if (!o.screenshot.empty()) {
    // Compares the seeds and not the option, so a range of one such as 5-5 is let through.
    if (q.last != q.first) return refuse("--screenshot pictures one play: give one --seed, not --seeds");
    // The path is captured by value because the callback runs after this function has returned. An
    // empty string means success, any other is the error.
    q.sim.atEnd = [file = std::filesystem::path(o.screenshot)](engine::Engine& eng) -> std::string {
      // The board as the play ended, drawn once with the game's pictures, without the popup
      // that ended it (it would hide the board).
      if (MenuManager* menus = MenuManager::of(eng).current)
        for (engine::GameObject* popup : {menus->MenuWin, menus->MenuFailed, menus->PreFailedBanner, menus->PreWinBanner,
                                          menus->RewardPopup, menus->CongratulationsMenu, menus->redPackCashWindow,
                                          menus->CashWindow, menus->MenuGameOver, menus->MenuComplete})
          if (popup) popup->setActive(false);
      art::install(eng);
      auto renderer = engine::Renderer::create(eng, {});
      if (!renderer) return "cannot draw the board for the screenshot";
      renderer->drawFrame();
      if (renderer->saveScreenshot(file)) return {};
      spdlog::error("cannot write the screenshot {}", file.string());
      return "cannot write the screenshot " + file.string();
    };
  }
  if (dataDirGiven) {
    std::error_code ec;
    // The error code overloads keep a folder that cannot be examined from throwing; it is then
    // refused like one that is missing.
    if (!std::filesystem::is_directory(common.dataDir, ec)) return refuse("--data-dir " + common.dataDir.string() + " is not a folder");
    if (std::filesystem::exists(common.dataDir / engine::Prefs::defaultFileName(), ec)) {
      // A simulation never changes a player's progress: it plays on copies.
      std::cerr << "sim: " << common.dataDir.string() << " holds a player's preference store; the simulation plays on a "
                << "copy of it and leaves the folder as it was\n";
      // Set only when the folder holds a store; otherwise the play begins without one from there.
      q.sim.startStore = common.dataDir;
    }
  }
  return q;
}

}  // namespace

// The options are bound by reference, so `o` must outlive the parse. Numbers are taken as text,
// which lets readRequest check their range and word the refusal itself.
CLI::App* addSimVerb(CLI::App& app, SimOptions& o) {
  auto* sim = app.add_subcommand("sim", "Play a level headless: one JSON summary line a seed");
  sim->add_option("--level", o.level, "Level number (the file Levels/N)")->type_name("N")->capture_default_str();
  sim->add_option("--level-file", o.levelFile, "Play this level file instead of Levels/N")->type_name("FILE");
  auto* shots = sim->add_option("--shots", o.shots, "World aim points \"x,y x,y ...\", released in order");
  auto* file = sim->add_option("--shots-file", o.shotsFile, "Aim points from a file (same form)");
  auto* bot = sim->add_flag("--bot", o.bot, "Let the built-in player choose the shots");
  // An exclusion works in both directions, so these two lines make the three sources of shots
  // exclude one another.
  shots->excludes(file)->excludes(bot);
  file->excludes(bot);
  sim->add_option("--max-frames", o.maxFrames, "Stop after N frames")->type_name("N")->capture_default_str();
  sim->add_flag("--trace", o.trace, "Print one line per shot before a seed's summary");
  sim->add_option("--color-balls", o.colorBalls, "Colour-ball boosts the bot may use")->type_name("N")->capture_default_str();
  sim->add_option("--aim-boosts", o.aimBoosts, "Aim boosts the bot may switch on")->type_name("N")->capture_default_str();
  sim->add_flag("--no-lamps", o.noLamps, "The bot leaves the lamps alone");
  sim->add_option("--seeds", o.seeds, "Play the seeds A-B, each in an engine of its own, one line each in seed order")
      ->type_name("A-B");
  sim->add_option("--jobs", o.jobs, "Threads for --seeds (default: the number of cores)")->type_name("J");
  sim->add_flag("--summary", o.summary,
                "End with one line for level designers: win rate and its interval, shots, moves left, near misses, "
                "stars reached, current and suggested star thresholds");
  auto* pack = sim->add_option("--pack", o.pack,
                               "Play every level of these files and folders with the bot: one designer's line a level")
                   ->type_name("DIR|FILE...");
  // Options named by text are looked up at once and must already be added, or CLI11 throws. That
  // is why --screenshot, added later, states its own exclusion of the pack.
  pack->excludes("--level")->excludes("--level-file")->excludes(shots)->excludes(file)->excludes("--trace");
  sim->add_flag("--csv", o.csv, "The pack's lines as CSV");
  sim->add_option("--plot", o.plot, "Draw the pack's curve into this PNG")->type_name("PNG");
  sim->add_option("--screenshot", o.screenshot, "Write the board as the play ended to this PNG")->type_name("PNG")
      ->excludes(pack);
  // The seed belongs to the parent app, so it should be added there before this call. If it is not
  // found the pointer is null, which readRequest allows for.
  o.seedOption = app.get_option_no_throw("--seed");
  return sim;
}

namespace {

// The level file a play reads: the one named, else Levels/N of the game's resources.
std::filesystem::path levelPath(const engine::Resources& resources, const LevelSim& sim) {
  if (sim.levelFile) return *sim.levelFile;
  return resources.locate("Levels/" + std::to_string(sim.level));
}

// A level file as the game reads it; its faults, one a line, in `faults` when it does not read.
std::optional<LevelFile> readLevelAt(const std::filesystem::path& file, const std::vector<ItemKind>& items,
                                     std::string& faults) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Copying through rdbuf leaves the state of `in` alone, so this catches a file that did not
  // open. An empty file passes and goes to readLevelFile as empty text.
  if (!in) {
    faults = file.string() + " cannot be read";
    return std::nullopt;
  }
  try {
    return readLevelFile(text.str(), items, file.string());
  } catch (const LevelFileError& e) {
    faults = e.what();
    return std::nullopt;
  }
}

// The files a pack names: each file as given, each folder's numbered files by number.
std::variant<std::vector<std::filesystem::path>, int> packFiles(const std::vector<std::string>& args) {
  // The order of the arguments is kept, and a file named twice is listed twice. One bad argument
  // refuses the whole pack before anything is played.
  std::vector<std::filesystem::path> files;
  for (const std::string& arg : args) {
    std::error_code ec;
    if (std::filesystem::is_directory(arg, ec)) {
      std::vector<std::pair<int, std::filesystem::path>> numbered;
      for (const auto& entry : std::filesystem::directory_iterator(arg, ec))
        if (auto n = levelNumberOf(entry.path()); n && entry.is_regular_file(ec)) numbered.emplace_back(*n, entry.path());
      if (numbered.empty()) return refuse("--pack " + arg + " holds no numbered level files");
      // Sorting on the number puts level 2 before level 10, which an order by name would not.
      std::sort(numbered.begin(), numbered.end());
      for (auto& [n, path] : numbered) files.push_back(path);
    } else if (std::filesystem::is_regular_file(arg, ec)) {
      files.emplace_back(arg);
    } else {
      return refuse("--pack " + arg + " is neither a level file nor a folder");
    }
  }
  return files;
}

// The pack's columns in CSV: name and where the line holds it.
struct Column {
  const char* name;
  // A JSON pointer into the line made by designerLine, where "/win_rate_ci/0" is the first entry
  // of that array. A key renamed there must be renamed here too, or its column goes empty without
  // an error.
  const char* pointer;
};
constexpr Column kColumns[] = {
    {"level", "/level"}, {"level_file", "/level_file"}, {"runs", "/runs"}, {"won", "/won"},
    {"win_rate", "/win_rate"}, {"win_rate_low", "/win_rate_ci/0"}, {"win_rate_high", "/win_rate_ci/1"},
    {"shots_mean", "/shots_mean"}, {"shots_sd", "/shots_sd"}, {"shots_to_win_p10", "/shots_to_win/p10"},
    {"shots_to_win_p50", "/shots_to_win/p50"}, {"shots_to_win_p90", "/shots_to_win/p90"},
    {"moves_left_p10", "/moves_left/p10"}, {"moves_left_p50", "/moves_left/p50"}, {"moves_left_p90", "/moves_left/p90"},
    {"near_misses", "/near_misses"}, {"lost_cubs_freed", "/lost_cubs_freed"}, {"moves", "/moves"},
    {"two_stars", "/two_stars"}, {"three_stars", "/three_stars"}, {"star1", "/stars/0"}, {"star2", "/stars/1"},
    {"star3", "/stars/2"}, {"suggested_star1", "/suggested_stars/0"}, {"suggested_star2", "/suggested_stars/1"},
    {"suggested_star3", "/suggested_stars/2"}, {"suggested_two_stars", "/suggested_shares/two_stars"},
    {"suggested_three_stars", "/suggested_shares/three_stars"}, {"stalled", "/stalled"}, {"why", "/why"},
};

// Null becomes an empty cell, and an array such as the hints becomes one cell with its entries
// joined by "; ".
std::string csvCell(const Json& v) {
  std::string text;
  if (v.is_null()) return text;
  if (v.is_string()) text = v.get<std::string>();
  else if (v.is_array()) {
    for (const auto& e : v) {
      if (!text.empty()) text += "; ";
      text += e.is_string() ? e.get<std::string>() : e.dump();
    }
  } else {
    text = v.dump();
  }
  // Quotes are added only where a comma, quote or line break would split the cell, and inner
  // quotes are doubled: a "b", c becomes "a ""b"", c".
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char ch : text) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return out + "\"";
}

std::string csvRow(const Json& line) {
  std::string row;
  for (const Column& c : kColumns) {
    const Json::json_pointer at(c.pointer);
    // Comparing addresses finds the first column; this works because the loop takes each column by
    // reference and not as a copy.
    if (&c != kColumns) row += ',';
    // Some keys are optional and some parents can be null, as the suggested stars are without a
    // win. The cell then stays empty but its comma is still written, so each row has the same
    // number of columns.
    if (line.contains(at)) row += csvCell(line[at]);
  }
  return row;
}

// Progress on stderr: rewritten in place on a terminal, a line every few seconds otherwise.
class Progress {
 public:
  // Descriptor 2 is stderr, where the progress is written, so sending stdout to a file does not
  // change the display.
  Progress(uint64_t runs, std::size_t levels) : runs_(runs), levels_(levels), tty_(isatty(2)) {}
  void levelDone() { ++levelsDone_; }
  // Calls too soon after the last shown line are dropped, except the final one. The time left
  // assumes an even pace: 25 of 100 runs in 10 s leaves 10 * 75 / 25 = 30 s. There is no lock, so
  // calls on one object must not overlap.
  void runDone(uint64_t done, bool last) {
    const auto now = Clock::now();
    if (!last && now - shown_ < std::chrono::milliseconds(tty_ ? 200 : 3000)) return;
    shown_ = now;
    const double gone = std::chrono::duration<double>(now - began_).count();
    const double left = done > 0 ? gone * static_cast<double>(runs_ - done) / static_cast<double>(done) : 0;
    char text[160];
    std::snprintf(text, sizeof text, "pack: %zu/%zu levels, %llu/%llu runs, %.1f s, about %.0f s left", levelsDone_,
                  levels_, static_cast<unsigned long long>(done), static_cast<unsigned long long>(runs_), gone, left);
    // On a terminal the carriage return goes back over the same line, and only the last call ends
    // it.
    std::cerr << (tty_ ? "\r" : "") << text << (tty_ && !last ? "" : "\n") << std::flush;
  }

 private:
  using Clock = std::chrono::steady_clock;
  uint64_t runs_;
  std::size_t levels_, levelsDone_ = 0;
  bool tty_;
  Clock::time_point began_ = Clock::now(), shown_{};
};

int runPack(const SimOptions& o, const Request& q) {
  auto listed = packFiles(o.pack);
  if (const int* code = std::get_if<int>(&listed)) return *code;
  const auto& files = std::get<std::vector<std::filesystem::path>>(listed);
  std::vector<ItemKind> items;
  try {
    // Loaded once for the whole pack, and before the files, since reading a level needs the item
    // kinds.
    items = loadItemCatalogue(engine::Resources(), kCatalogue);
  } catch (const CatalogueError& e) {
    std::cerr << "sim: " << e.what() << "\n";
    return 1;
  }
  int code = 0;
  // Every faulty file is reported, all its faults at once; the others are played.
  std::vector<LevelSim> levels;
  // Filled in step with `levels` and `played`, and only for files that could be read, so the index
  // handed to the callback below means the same level in all three.
  std::vector<LevelFile> read;
  std::vector<std::filesystem::path> played;
  for (const auto& file : files) {
    std::string faults;
    auto level = readLevelAt(file, items, faults);
    if (!level) {
      std::cerr << faults << "\n";
      code = 1;
      continue;
    }
    LevelSim sim = q.sim;
    sim.levelFile = file;
    // A file without a number in its name is played as level 1; its output line carries the file
    // name and no number.
    sim.level = levelNumberOf(file).value_or(1);
    levels.push_back(std::move(sim));
    read.push_back(*level);
    played.push_back(file);
  }
  // Cannot wrap, as readRequest holds a range to at most kMostSeeds seeds.
  const uint64_t seeds = q.last - q.first + 1;
  Progress progress(seeds * levels.size(), levels.size());
  std::vector<PackPoint> points;
  if (o.csv) {
    std::string header;
    for (const Column& c : kColumns) {
      if (&c != kColumns) header += ',';
      header += c.name;
    }
    std::cout << header << "\n";
  }
  // The callbacks use local variables by reference, so they must not be called after this call
  // returns.
  simulatePack(
      levels, q.first, q.last, q.jobs,
      [&](std::size_t i, const std::vector<LevelSimOutcome>& outs) {
        progress.levelDone();
        Json id;
        const auto number = levelNumberOf(played[i]);
        if (number) id["level"] = *number;
        id["level_file"] = played[i].string();
        // An error outranks a stall: 1 replaces whatever is there, while 3 is set only over 0.
        for (const auto& out : outs)
          if (!out.error.empty()) code = 1;
          else if (out.result.stalled && code == 0) code = 3;
        const Json line = designerLine(id, q.first, q.last, outs, read[i]);
        // Flushed at each level, so that a reader of a pipe or file sees it as soon as it is done.
        std::cout << (o.csv ? csvRow(line) : line.dump()) << std::endl;
        PackPoint p;
        p.label = number ? std::to_string(*number) : played[i].filename().string();
        p.winRate = line["win_rate"];
        p.low = line["win_rate_ci"][0];
        p.high = line["win_rate_ci"][1];
        p.twoStars = line["two_stars"];
        p.threeStars = line["three_stars"];
        // Null when no run was won; the point then keeps its default.
        if (line["shots_to_win"].is_object()) p.shotsToWin = line["shots_to_win"]["p50"];
        points.push_back(std::move(p));
      },
      [&](uint64_t done) { progress.runDone(done, done == seeds * levels.size()); });
  // Drawn last, when all points are in. A plot that fails turns the code to 1, but the lines are
  // already printed.
  if (!o.plot.empty()) {
    std::string error;
    if (!drawPackPlot(points, o.plot, error)) {
      std::cerr << "sim: the plot: " << error << "\n";
      code = 1;
    }
  }
  return code;
}

}  // namespace

// The message pattern is set before anything that may log. From there a usage fault ends the call,
// a pack goes its own way, and what remains is one level over one or more seeds.
int runSim(const CommonOptions& common, bool dataDirGiven, const SimOptions& o) {
  // The tool's own messages and the game's are plain lines, so that an editor reads
  // "FILE:LINE: fault" at the start of one.
  spdlog::set_pattern("%v");
  auto read = readRequest(common, dataDirGiven, o);
  if (const int* code = std::get_if<int>(&read)) return *code;
  const Request& q = std::get<Request>(read);
  if (!o.pack.empty()) return runPack(o, q);

  // A single seed skips the trial, since its own play would report the same fault once.
  if (q.last > q.first) {
    // A bad level or scene fails every seed alike: find out once, on one frame, before the rest.
    LevelSim probe = q.sim;
    probe.run.maxFrames = 1;
    probe.atEnd = {};
    if (!simulateLevel(probe, q.first).error.empty()) return 1;
  }
  int code = 0;
  // Each seed's lines as soon as it and the seeds before it are done.
  const std::vector<LevelSimOutcome> outs = simulateSeeds(q.sim, q.first, q.last, q.jobs, [&](const LevelSimOutcome& out) {
    // A failed seed prints no line, but the seeds after it are still handled.
    if (!out.error.empty()) {
      code = 1;  // the game has said why
      return;
    }
    if (o.trace) printTrace(out.result);
    std::cout << seedLine(o, out).dump() << std::endl;
    if (out.result.stalled && code == 0) code = 3;
  });
  // A failed run suppresses the summary, as its figures would not cover all seeds; stalled runs do
  // not.
  if (o.summary && code != 1) {
    Json id;
    identify(id, o, outs.empty() ? q.sim.level : outs.front().result.level);
    // The level as read, for its thresholds and moves; the line goes without them when the
    // catalogue does not read (the plays have run all the same).
    std::optional<LevelFile> file;
    try {
      const engine::Resources resources;
      std::string faults;
      // The level is read afresh here, apart from the plays. If that fails `file` stays empty,
      // `faults` is dropped, and the line goes without moves, current stars and the hint about
      // them.
      file = readLevelAt(levelPath(resources, q.sim), loadItemCatalogue(resources, kCatalogue), faults);
    } catch (const CatalogueError& e) {
      spdlog::warn("{}", e.what());
    }
    std::cout << designerLine(id, q.first, q.last, outs, file).dump() << std::endl;
  }
  return code;
}
