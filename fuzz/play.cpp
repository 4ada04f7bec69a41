// Play: a level through the shot bot in the real game scene, headless, as `pellaro sim
// --level-file F --bot` plays it. The input is a level file when it reads as one, and otherwise
// the recipe of one: its bytes pick the moves, palette, stars, boosts and every cell, within the
// format's limits (and the one mode a level can be won in). A level that reads must start, and
// every shot must end (it lands, pops or is given back): a turn that never gives play back
// stalls the run, and that is a finding, as is a sanitizer report.
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/ScratchDir.h"
#include "field/ItemCatalogue.h"
#include "field/LevelFile.h"
#include "fuzz/FuzzCheck.h"
#include "scenes/LevelSim.h"

namespace {

const std::vector<ItemKind>* items = nullptr;
engine::ScratchDir* scratch = nullptr;

// libFuzzer plays every input kept from earlier runs before it first looks at its clock, and a
// play takes a second or so: past the run's seconds (-max_total_time) nothing more is played,
// so the run ends on time however many inputs were kept. libFuzzer counts whole seconds and
// stops once more than the limit have passed: the plays go on until then.
std::chrono::steady_clock::time_point began;
double seconds = 0;  // none given: no limit

// Rows and moves stay small enough for a play to take a second or so; a field taller than the
// screen is still drawn often.
constexpr int kMaxRows = 36;
constexpr int kMaxMoves = 40;
constexpr int kFirstCub = 9;  // the catalogue's cubs, one a plain colour, in colour order

uint64_t hashOf(const uint8_t* data, size_t size) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

// The input's bytes, then as many as the recipe needs from a generator seeded by the input: a
// short input still makes a whole level.
class RecipeBytes {
 public:
  RecipeBytes(const uint8_t* data, size_t size) : in_(data, size), state_(hashOf(data, size) | 1) {}
  uint8_t byte() {
    if (!in_.rest().empty()) return in_.byte();
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return uint8_t(state_ >> 32);
  }

 private:
  FuzzBytes in_;
  uint64_t state_;
};

std::string recipe(RecipeBytes& in) {
  const int rows = 1 + in.byte() % kMaxRows;
  const int moves = in.byte() % (kMaxMoves + 1);
  const int colors = 1 + in.byte() % 6;
  const int star1 = 10 * (1 + in.byte() % 100);
  const int star2 = star1 + 10 * (in.byte() % 100);
  const int star3 = star2 + 10 * (1 + in.byte() % 100);
  std::string text = "MODE 2\nSIZE 11/70\nLIMIT 0/" + std::to_string(moves) +
                     "\nCOLOR LIMIT " + std::to_string(colors) + "\nSTARS " + std::to_string(star1) + "/" +
                     std::to_string(star2) + "/" + std::to_string(star3) + "\nPOWERUPS";
  for (int i = 0; i < 4; ++i) text += (i ? "/" : " ") + std::to_string(in.byte() % 3);
  text += "\n";
  const int kinds = int(items->size());
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < LevelFile::kCols; ++c) {
      // Mostly plain bubbles of the palette, some gaps and cubs, and now and then any kind.
      const uint8_t b = in.byte();
      int cell = 0;
      if (b >= 32 && b < 192) cell = 1 + b % colors;
      else if (b >= 192 && b < 208) cell = kFirstCub + b % colors;
      else if (b >= 208) cell = b % kinds;
      text += (c ? " " : "") + std::to_string(cell);
    }
    text += "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  began = std::chrono::steady_clock::now();
  const std::string_view flag = "-max_total_time=";
  for (int i = 1; i < *argc; ++i)
    if (const std::string_view arg = (*argv)[i]; arg.substr(0, flag.size()) == flag)
      seconds = std::atof(std::string(arg.substr(flag.size())).c_str()) + 1;
  spdlog::set_level(spdlog::level::err);
  std::ifstream in(PELLARO_SOURCE_RESOURCES "/Items/catalogue.json");
  static const std::vector<ItemKind> shipped =
      parseItemCatalogue(nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {})), "catalogue");
  items = &shipped;
  static engine::ScratchDir dir("pellaro-fuzz-play-");
  scratch = &dir;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (seconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() > seconds)
    return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)readLevelFile(text, *items, "fuzz");
  } catch (const LevelFileError&) {
    RecipeBytes in(data, size);
    text = recipe(in);
    try {
      (void)readLevelFile(text, *items, "recipe");
    } catch (const LevelFileError&) {
      return 0;  // e.g. a map of nothing a shot can pop: the reader's own target covers refusals
    }
  }
  const std::filesystem::path file = scratch->path() / "level.txt";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  LevelSim sim;
  sim.levelFile = file;
  sim.run.bot = true;
  sim.run.maxFrames = 60 * 60 * 4;  // four minutes of play: well past the stall's minute
  const LevelSimOutcome out = simulateLevel(sim, hashOf(data, size));
  FUZZ_CHECK(out.error.empty(), out.error + "\n" + text);
  FUZZ_CHECK(!out.result.stalled, "a turn never ended after shot " + std::to_string(out.result.shots) + "\n" + text);
  return 0;
}
