#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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
};

int runPlay(const CommonOptions& common, const PlayOptions& play);
