#pragma once
#include <filesystem>

// Whether the player allows the game's notifications, kept by the desktop host in the data
// folder ("host_settings.json"); on unless the player turned it off.
class NoticeSetting {
 public:
  static constexpr const char* fileName() { return "host_settings.json"; }

  explicit NoticeSetting(std::filesystem::path dataDir);
  bool enabled() const { return enabled_; }
  // Kept at once; false when the file could not be written (the value still holds for this run).
  bool set(bool enabled);

 private:
  std::filesystem::path file_;
  bool enabled_ = true;
};
