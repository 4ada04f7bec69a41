/*
 * Plays one level headless for one seed or a range of seeds, with results as JSON lines on
 * standard output and complaints on standard error. The options arrive as plain text and are
 * turned into a Request, so no simulation starts before every number has been checked. Outcomes
 * are printed from a callback as they come in and are also kept, which lets the closing designer
 * line average over them. The exit code is 2 for a refused request, 1 when a run reports an error,
 * 3 when a run stalled and 0 otherwise.
 */
#include "app/pellaro/Sim.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>
#include <variant>

#include "engine/Prefs.h"
#include "scenes/LevelSim.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr uint64_t kMostSeeds = 100000;  // in one --seeds range; each run is kept for the summary

Json point(engine::Vec2 p) { return Json::array({p.x, p.y}); }

// To `decimals` places, so that the JSON shows the short form.
double rounded(double v, int decimals) {
  // With v = 2.0 / 3 and 3 decimals, 666.67 rounds to 667 and gives 0.667.
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

// Halves round away from zero: 1225 is 24.5 steps and becomes 1250, while 1224 becomes 1200.
int toFifty(double v) { return static_cast<int>(std::lround(v / 50) * 50); }

// The whole text must be one number within the limits. from_chars stops at the first character it
// cannot use, so "12x" leaves a rest and is refused, as are a leading space or plus sign, an empty
// text and a value too large for 64 bits.
std::optional<int64_t> wholeNumber(const std::string& text, int64_t least, int64_t most) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || v < least || v > most)
    return std::nullopt;
  return v;
}

// Takes the full unsigned 64-bit range, zero included. A minus sign is refused, since from_chars
// accepts none for an unsigned type.
std::optional<uint64_t> seedNumber(std::string_view text) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// A usage fault: one plain line and exit code 2.
int refuse(const std::string& why) {
  std::cerr << "sim: " << why << "\n";
  return 2;
}

// What was asked for, once its numbers are read.
struct Request {
  LevelSim sim;
  // Both ends are inclusive; equal values mean a single run.
  uint64_t first = 1, last = 1;
  int jobs = 1;
};

// The identity of the level in every line: the level number, or the file (with its number only
// when its name is one).
void identify(Json& line, const SimOptions& o, int level) {
  // ordered_json keeps keys in the order they were added, so callers pass an empty line to have
  // the level come first.
  if (!o.levelFile.empty()) {
    line["level_file"] = o.levelFile;
    if (levelNumberOf(o.levelFile)) line["level"] = level;
  } else {
    line["level"] = level;
  }
}

Json seedLine(const SimOptions& o, const LevelSimOutcome& out) {
  const LevelRunResult& r = out.result;
  Json line;
  identify(line, o, r.level);
  line["seed"] = out.seed;
  line["shots"] = r.shots;
  line["state"] = std::string(gameStateName(r.finalState));
  line["won"] = r.won;
  line["score"] = r.score;
  line["stars"] = r.stars;
  line["moves_left"] = static_cast<int>(r.movesLeft);
  line["targets_done"] = r.targetsDone;
  line["targets_total"] = r.targetsTotal;
  line["bubbles_left"] = r.bubblesLeft;
  line["popped"] = r.popped;
  line["fallen"] = r.fallen;
  // Boost counts and the stall mark are written only when set, so a reader must take a lacking key
  // as zero or false.
  if (r.lampsUsed) line["lamps_used"] = r.lampsUsed;
  if (r.colorBallsUsed) line["color_balls_used"] = r.colorBallsUsed;
  line["sim_seconds"] = std::round(r.simSeconds * 1000) / 1000;
  line["wall_ms"] = std::round(out.wallMs * 10) / 10;
  line["frames"] = r.frames;
  if (r.stalled) line["stalled"] = true;
  return line;
}

void printTrace(const LevelRunResult& r) {
  for (std::size_t i = 0; i < r.trace.size(); ++i) {
    const LevelRunShot& s = r.trace[i];
    Json line;
    line["shot"] = i + 1;
    line["aim"] = point(s.aim);
    // A negative row stands for no cell and is written as null, whereas an expected cell with a
    // negative row loses its key altogether.
    line["cell"] = s.row >= 0 ? Json::array({s.row, s.col}) : Json();
    if (s.expectedRow >= 0) line["expected"] = Json::array({s.expectedRow, s.expectedCol});
    // The sign carries the side: negative is left, positive is right, and 0 leaves the key out.
    if (s.expectedWall != 0) line["rebound"] = s.expectedWall < 0 ? "left" : "right";
    line["popped"] = s.popped;
    line["fallen"] = s.fallen;
    line["score"] = s.scoreAfter;
    std::cout << line.dump() << "\n";
  }
}

// Star thresholds that give a level the spread of the shipped ones, from the bot's winning
// scores: the first star at 35% of the lowest, the third at the median, the second at 70% of
// the third; in steps of 50, rising. Null when no run was won.
Json suggestedStars(std::vector<int> wins) {
  if (wins.empty()) return Json();
  std::sort(wins.begin(), wins.end());
  const std::size_t n = wins.size();
  const double median = n % 2 ? wins[n / 2] : (wins[n / 2 - 1] + wins[n / 2]) / 2.0;
  // Worked from the top down, because min holds each lower star at or below the one above it. Wins
  // of 1000, 2000, 3000 and 4000 have the median 2500, so the third star is 2500, the second 1750
  // and the first 350. The floor of 50 keeps the third star above zero for very low scores.
  const int third = std::max(50, toFifty(median));
  const int second = std::min(third, toFifty(0.7 * third));
  const int first = std::min(second, toFifty(0.35 * wins.front()));
  return Json::array({first, second, third});
}

// The level designer's line over all runs.
Json designerLine(const SimOptions& o, const Request& q, const std::vector<LevelSimOutcome>& outs) {
  const double runs = static_cast<double>(outs.size());
  int won = 0, stalled = 0;
  int reached[3] = {0, 0, 0};
  double shots = 0, shotsSquared = 0;
  std::vector<int> wins;
  // Shots and stalls are summed over every run, but scores and stars only over won ones.
  for (const auto& out : outs) {
    const LevelRunResult& r = out.result;
    shots += r.shots;
    shotsSquared += static_cast<double>(r.shots) * r.shots;
    stalled += r.stalled;
    if (!r.won) continue;
    ++won;
    wins.push_back(r.score);
    // Star counts are cumulative: a win with 2 stars adds to one_star and two_stars, not to
    // three_stars.
    for (int k = 0; k < 3; ++k) reached[k] += r.stars > k;
  }
  const double mean = shots / runs;
  Json line;
  identify(line, o, outs.empty() ? q.sim.level : outs.front().result.level);
  line["seeds"] = std::to_string(q.first) + "-" + std::to_string(q.last);
  line["runs"] = outs.size();
  line["won"] = won;
  // The divisor is all runs, lost ones included, so the star rates cannot exceed the win rate.
  line["win_rate"] = rounded(won / runs, 3);
  line["shots_mean"] = rounded(mean, 2);
  // Mean of the squares minus square of the mean: runs of 10 and 14 shots give 148 - 144 = 4, a
  // deviation of 2. Rounding can push equal runs slightly below zero, which max catches before
  // sqrt would return NaN.
  line["shots_sd"] = rounded(std::sqrt(std::max(0.0, shotsSquared / runs - mean * mean)), 2);
  line["one_star"] = rounded(reached[0] / runs, 3);
  line["two_stars"] = rounded(reached[1] / runs, 3);
  line["three_stars"] = rounded(reached[2] / runs, 3);
  line["stalled"] = stalled;
  line["suggested_stars"] = suggestedStars(std::move(wins));
  return line;
}

// Reads the options into a request; a usage fault gives its exit code instead.
std::variant<Request, int> readRequest(const CommonOptions& common, bool dataDirGiven, const SimOptions& o) {
  Request q;
  const auto level = wholeNumber(o.level, 1, std::numeric_limits<int>::max());
  if (!level) return refuse("--level must be a level number (a whole number from 1), not \"" + o.level + "\"");
  q.sim.level = static_cast<int>(*level);
  if (!o.levelFile.empty()) {
    q.sim.levelFile = o.levelFile;
    // A number in the file's name wins over --level, which must be valid even when a file is
    // given.
    if (auto n = levelNumberOf(o.levelFile)) q.sim.level = *n;
  }
  const auto frames = wholeNumber(o.maxFrames, 1, std::numeric_limits<int64_t>::max());
  if (!frames) return refuse("--max-frames must be a number of frames (a whole number from 1), not \"" + o.maxFrames + "\"");
  q.sim.run.maxFrames = *frames;
  q.sim.run.bot = o.bot;
  const auto colorBalls = wholeNumber(o.colorBalls, 0, 1000), aimBoosts = wholeNumber(o.aimBoosts, 0, 1000);
  if (!colorBalls) return refuse("--color-balls must be a count from 0 to 1000, not \"" + o.colorBalls + "\"");
  if (!aimBoosts) return refuse("--aim-boosts must be a count from 0 to 1000, not \"" + o.aimBoosts + "\"");
  q.sim.run.botOptions.colorBalls = static_cast<int>(*colorBalls);
  q.sim.run.botOptions.aimBoosts = static_cast<int>(*aimBoosts);
  q.sim.run.botOptions.lamps = !o.noLamps;

  // A shots file replaces the text of --shots; both then go through the same parser.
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
    // common.seed has a default, so only the option's count tells whether --seed was really given.
    // The pointer is null when the app has no such option.
    if (o.seedOption && o.seedOption->count() > 0) return refuse("give --seed or --seeds, not both");
    const auto dash = o.seeds.find('-');
    // The split is at the first dash, so "1-2-3" leaves "2-3" as the upper end, which seedNumber
    // refuses.
    const auto a = dash == std::string::npos ? std::nullopt : seedNumber(std::string_view(o.seeds).substr(0, dash));
    const auto b = dash == std::string::npos ? std::nullopt : seedNumber(std::string_view(o.seeds).substr(dash + 1));
    if (!a || !b) return refuse("--seeds must be a range of seeds A-B such as 1-30, not \"" + o.seeds + "\"");
    if (*b < *a) return refuse("--seeds " + o.seeds + " ends before it begins");
    // The difference is compared, not the count, because adding 1 could overflow for the widest
    // range: 1-100000 differs by 99999 and passes, 1-100001 is refused. The order check above must
    // come first, or the unsigned subtraction would wrap.
    if (*b - *a >= kMostSeeds) return refuse("--seeds " + o.seeds + " holds more than " + std::to_string(kMostSeeds) + " seeds");
    q.first = *a;
    q.last = *b;
  }
  // hardware_concurrency may return 0 when the number is unknown, hence the floor of one thread.
  q.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (!o.jobs.empty()) {
    const auto jobs = wholeNumber(o.jobs, 1, 1024);
    if (!jobs) return refuse("--jobs must be a number of threads from 1 to 1024, not \"" + o.jobs + "\"");
    q.jobs = static_cast<int>(*jobs);
  }

  // Only a folder named on the command line is looked at; otherwise startStore keeps its initial
  // value.
  if (dataDirGiven) {
    std::error_code ec;
    if (!std::filesystem::is_directory(common.dataDir, ec)) return refuse("--data-dir " + common.dataDir.string() + " is not a folder");
    if (std::filesystem::exists(common.dataDir / engine::Prefs::defaultFileName(), ec)) {
      // A simulation never changes a player's progress: it plays on copies.
      std::cerr << "sim: " << common.dataDir.string() << " holds a player's preference store; the simulation plays on a "
                << "copy of it and leaves the folder as it was\n";
      q.sim.startStore = common.dataDir;
    }
  }
  return q;
}

}  // namespace

// Binds the options to the fields of o by reference, so o must outlive the parsing. Numbers stay
// text here so that readRequest can refuse them in its own words.
CLI::App* addSimVerb(CLI::App& app, SimOptions& o) {
  auto* sim = app.add_subcommand("sim", "Play a level headless: one JSON summary line a seed");
  sim->add_option("--level", o.level, "Level number (the file Levels/N)")->type_name("N")->capture_default_str();
  sim->add_option("--level-file", o.levelFile, "Play this level file instead of Levels/N")->type_name("FILE");
  auto* shots = sim->add_option("--shots", o.shots, "World aim points \"x,y x,y ...\", released in order");
  auto* file = sim->add_option("--shots-file", o.shotsFile, "Aim points from a file (same form)");
  auto* bot = sim->add_flag("--bot", o.bot, "Let the built-in player choose the shots");
  // Together with the next line this makes the three sources of shots exclude one another in
  // pairs.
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
                "End with one line for level designers: win rate, shots, stars reached, suggested star thresholds");
  // The lookup finds only what app already has, so --seed must be added before this call for the
  // clash with --seeds to be noticed.
  o.seedOption = app.get_option_no_throw("--seed");
  return sim;
}

int runSim(const CommonOptions& common, bool dataDirGiven, const SimOptions& o) {
  auto read = readRequest(common, dataDirGiven, o);
  if (const int* code = std::get_if<int>(&read)) return *code;
  const Request& q = std::get<Request>(read);

  if (q.last > q.first) {
    // A bad level or scene fails every seed alike: find out once, on one frame, before the rest.
    LevelSim probe = q.sim;
    // The limit is set on a copy, leaving the real runs their own frame count.
    probe.run.maxFrames = 1;
    if (!simulateLevel(probe, q.first).error.empty()) return 1;
  }
  int code = 0;
  // Each seed's lines as soon as it and the seeds before it are done.
  const std::vector<LevelSimOutcome> outs = simulateSeeds(q.sim, q.first, q.last, q.jobs, [&](const LevelSimOutcome& out) {
    if (!out.error.empty()) {
      // An error overrides an earlier stall, and a later stall cannot replace it, so 1 outranks 3
      // in whatever order the seeds end.
      code = 1;  // the game has said why
      return;
    }
    if (o.trace) printTrace(out.result);
    // endl flushes, so a reader on a pipe gets each seed's lines, trace included, while later
    // seeds still run.
    std::cout << seedLine(o, out).dump() << std::endl;
    if (out.result.stalled && code == 0) code = 3;
  });
  // Stalled runs still get a summary, where they are counted; a failed run suppresses it, since
  // its outcome would distort the averages.
  if (o.summary && code != 1) std::cout << designerLine(o, q, outs).dump() << std::endl;
  return code;
}
