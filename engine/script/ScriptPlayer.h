#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/script/InputScript.h"

namespace engine {

class Engine;

// Plays an input script into an engine frame by frame: the app calls beforeFrame(F), steps
// the engine once, then afterFrame(F), for F = 0, 1, 2 … A failed click or write stops the
// script with an error naming its line ("FILE:LINE: reason").
class ScriptPlayer {
 public:
  ScriptPlayer(Engine& engine, InputScript script, std::string fileName);

  // Writes the picture of the frame that just ran; false with a reason when it cannot.
  std::function<bool(const std::filesystem::path&, std::string& error)> screenshot;

  bool beforeFrame(int64_t frame);
  bool afterFrame(int64_t frame);
  // The frame time in force since the last beforeFrame, when the script sets one.
  std::optional<float> frameTime() const { return frameTime_; }
  // Whether a screenshot is due after this frame (so the frame must be drawn).
  bool picturesAfter(int64_t frame) const;
  std::optional<int64_t> endFrame() const { return script_.endFrame; }
  const ScriptSettings& settings() const { return script_.settings; }
  // True once every event has been played.
  bool finished() const { return next_ >= script_.events.size(); }
  const std::string& error() const { return error_; }

 private:
  bool fail(const ScriptEvent& e, const std::string& reason);
  bool click(const ScriptEvent& e);

  Engine& engine_;
  InputScript script_;
  std::string fileName_;
  std::size_t next_ = 0;
  std::optional<float> frameTime_;
  std::string error_;
};

}  // namespace engine
