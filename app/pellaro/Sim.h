#pragma once
#include <cstdint>
#include <string>

#include "app/pellaro/Options.h"

namespace CLI {
class App;
}

struct SimOptions {
  int level = 1;
  std::string shots;      // "x,y x,y ..."
  std::string shotsFile;  // the same, from a file
  bool bot = false;
  std::string levelFile;  // a level file from any path
  int64_t maxFrames = 60 * 60 * 20;
  bool trace = false;
};

// `pellaro sim`: one level of the game scene played headless, summarised as JSON.
CLI::App* addSimVerb(CLI::App& app, SimOptions& options);
int runSim(const CommonOptions& common, bool dataDirGiven, const SimOptions& options);
