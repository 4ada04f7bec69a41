#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/script/InputScript.h"

namespace engine {

class Engine;

// Writes a run as an input script that plays it again: the settings, every input event at the
// frame that saw it, the frame times where they change, and the last frame. It listens to the
// engine's input, so a window's mouse, touch and keys and a script's events are all recorded.
// Each frame's lines reach the file before the next frame, so a crash keeps the run so far.
class Recorder {
 public:
  Recorder(Engine& engine, const std::filesystem::path& file, const ScriptSettings& settings);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // Before frame F runs with this frame time (input pushed before this call is frame F's).
  void beginFrame(int64_t frame, float frameTime);
  // After the last frame; false when the file could not be written.
  bool finish(int64_t lastFrame);

 private:
  void write(const ScriptEvent& e);
  void flushKey();

  Engine& engine_;
  std::filesystem::path file_;
  std::ofstream out_;
  bool ok_ = false;
  std::string error_;
  std::optional<float> frameTime_;
  std::optional<ScriptEvent> heldKey_;  // a key press that a release at the same frame makes a tap
};

}  // namespace engine
