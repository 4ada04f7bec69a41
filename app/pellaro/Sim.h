#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/pellaro/Options.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

// The verb's options as typed; numbers are read by runSim, so a bad one gets a plain message.
struct SimOptions {
  std::string level = "1";
  std::string shots;      // "x,y x,y ..."
  std::string shotsFile;  // the same, from a file
  bool bot = false;
  std::string levelFile;  // a level file from any path
  std::string maxFrames = std::to_string(60 * 60 * 20);
  bool trace = false;
  std::string seeds;  // "A-B": many seeds, one engine each
  std::string jobs;   // threads for --seeds; default the number of cores
  bool summary = false;
  std::string colorBalls = "0";  // boosts the bot is told it has
  std::string aimBoosts = "0";
  bool noLamps = false;
  std::vector<std::string> pack;  // level files and folders of them: one designer's line a level
  bool csv = false;               // the pack's lines as CSV
  std::string plot;               // a PNG of the pack's curve
  std::string screenshot;         // a PNG of the board as the play ended
  const CLI::Option* seedOption = nullptr;  // the common --seed, to tell whether it was given
};

// `pellaro sim`: the game scene played headless, one JSON line a seed, and with --summary the
// designer's line.
CLI::App* addSimVerb(CLI::App& app, SimOptions& options);
int runSim(const CommonOptions& common, bool dataDirGiven, const SimOptions& options);
