#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

// Options every verb of `pellaro` shares.
struct CommonOptions {
  std::filesystem::path dataDir;
  std::optional<std::filesystem::path> configFile;
  uint64_t seed = 1;
  std::string hostVideo = "ask";  // success | fail | ask
  bool debug = false;
};

struct PlayOptions {
  bool headless = false;
  int64_t frames = 0;  // 0: until the window closes (headless: required)
  std::optional<std::filesystem::path> screenshot;  // PNG of the last frame
};

int runPlay(const CommonOptions& common, const PlayOptions& play);
// Every generated picture, the UI controls and texts in three scripts on one screen; offscreen
// when a screenshot is asked for or --headless is given.
int runGallery(const CommonOptions& common, const PlayOptions& play);

// The frame loop shared by the verbs that show something: `install` sets up the engine's
// scenes and names the first one (null: none).
int runPresentation(const CommonOptions& common, const PlayOptions& play,
                    const std::function<const char*(engine::Engine&)>& install);
