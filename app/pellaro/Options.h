#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
struct InputScript;
}
class Autoplay;

// Options every verb of `pellaro` shares.
struct CommonOptions {
  std::filesystem::path dataDir;
  std::optional<std::filesystem::path> configFile;
  uint64_t seed = 1;
  std::string hostVideo = "ask";  // success | fail | random | ask
  bool debug = false;
};

struct PlayOptions {
  bool headless = false;
  int64_t frames = 0;  // 0: until the window closes or the script ends (headless: one of them)
  std::optional<std::filesystem::path> screenshot;  // PNG of the last frame
  std::optional<std::filesystem::path> dump;        // the scene dump after the last frame
  std::optional<std::filesystem::path> dumpScreens; // a scene dump a line whenever the shown labels change
  std::optional<std::filesystem::path> record;      // the run as a script that plays it again
  std::optional<std::string> now;                   // the clock's start, "yyyy-MM-dd HH:mm:ss"
  bool autoplay = false;  // the shot bot plays the game through its popups; a JSON summary at the end
  bool realTime = false;  // headless: a frame no sooner than its time on the wall clock
  // Input from a script (--input, or a replay), read before the run starts.
  std::shared_ptr<const engine::InputScript> script;
  std::string scriptName;
};

int runPlay(const CommonOptions& common, const PlayOptions& play);
// Every generated picture, the UI controls and texts in three scripts on one screen; offscreen
// when a screenshot is asked for or --headless is given.
int runGallery(const CommonOptions& common, const PlayOptions& play);

// Reads an input script into play; a bad line is told as "FILE:LINE: reason" and gives 2.
int readInputScript(const std::filesystem::path& file, PlayOptions& play, std::ostream& err);
// Takes a recording's settings (seed, host video answers, clock start) over the command
// line's, and runs to its last frame.
void applyRecording(CommonOptions& common, PlayOptions& play);

// The frame loop shared by the verbs that show something: `install` sets up the engine's
// scenes and names the first one (null: none); with --autoplay, `autoplay` makes the player.
using AutoplayMaker = std::function<std::unique_ptr<Autoplay>(engine::Engine&)>;
int runPresentation(const CommonOptions& common, const PlayOptions& play,
                    const std::function<const char*(engine::Engine&)>& install, const AutoplayMaker& autoplay = {});
