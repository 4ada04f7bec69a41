#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "field/LevelRun.h"

namespace engine {
class Engine;
}

// Headless plays of the game scene for the simulation tools. Every play has an engine and a
// scratch data folder of its own, so plays may run on several threads of one process at once
// and a simulation never touches a player's store.
struct LevelSim {
  int level = 1;                                  // the open level: Levels/N unless levelFile is set
  std::optional<std::filesystem::path> levelFile;  // a level file from any path
  // A data folder whose preference store each play starts from, as a copy; it is never written.
  std::optional<std::filesystem::path> startStore;
  LevelRunOptions run;  // shots or the bot, frame limit
  // Sees the engine as the play ended, before it goes (for a picture of the board); a text it
  // returns is the play's error.
  std::function<std::string(engine::Engine&)> atEnd;
};

struct LevelSimOutcome {
  uint64_t seed = 0;
  // Why the scene or level could not be built; the game has logged it already.
  std::string error;
  LevelRunResult result;
  double wallMs = 0;  // wall time of the play (scene build included)
};

// One play with one seed.
LevelSimOutcome simulateLevel(const LevelSim& sim, uint64_t seed);

// The seeds first..last on up to `jobs` threads; the outcomes in seed order, each the same as
// simulateLevel's with that seed (wall times aside). `inOrder`, when given, sees each outcome in
// seed order as soon as it and all before it are done, one call at a time.
std::vector<LevelSimOutcome> simulateSeeds(const LevelSim& sim, uint64_t first, uint64_t last, int jobs,
                                           const std::function<void(const LevelSimOutcome&)>& inOrder = {});

// Every level of a pack with the seeds first..last, as one queue on up to `jobs` threads (so
// that no thread waits for a slow level's last seed). `levelDone` sees each level's outcomes in
// seed order, the levels in their order, as soon as it and all before it are done; `runDone`
// sees the count of plays finished after each one. Calls come one at a time.
void simulatePack(const std::vector<LevelSim>& levels, uint64_t first, uint64_t last, int jobs,
                  const std::function<void(std::size_t level, const std::vector<LevelSimOutcome>&)>& levelDone,
                  const std::function<void(uint64_t runsDone)>& runDone = {});

// The level number a level file names by its own file name ("Levels/7" or "7.txt" is level 7).
std::optional<int> levelNumberOf(const std::filesystem::path& file);
