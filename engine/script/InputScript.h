#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/AppEvents.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

// One line of an input script: at frame F (counted from 0), before that frame runs for input
// and after it for pictures and dumps. Coordinates are reference canvas pixels, top-left origin.
struct ScriptEvent {
  enum class Kind {
    Down, Move, Up, Tap,        // the pointer; a tap is a press and a release
    Wheel,                      // wheel notches (`seconds`) at a point
    Click,                      // a tap at the centre of the UI object at `text` (a scene path)
    Key, KeyDown, KeyUp,        // a key pressed and released, or one half of that
    Text,                       // typed text
    App,                        // the app to the background and back, focus lost and gained
    Screenshot, Dump,           // the picture or the scene dump after the frame, to file `text`
    FrameTime,                  // from this frame on, frames last `seconds`
    End,                        // the run ends after this frame
  };
  int64_t frame = 0;
  Kind kind = Kind::Move;
  Vec2 at{};
  engine::Key key = engine::Key::Back;
  AppEvent app = AppEvent::Pause;
  std::string text;
  float seconds = 0;
  int line = 0;  // 1-based line of the file it came from (0: made in code)
};

// What a recording fixes besides its input.
struct ScriptSettings {
  std::optional<uint64_t> seed;
  std::optional<std::string> hostVideo;  // success | fail | random | ask
  std::optional<std::string> now;        // "yyyy-MM-dd HH:mm:ss", the clock's start
};

struct InputScript {
  std::vector<ScriptEvent> events;  // ordered by frame; lines of one frame keep their order
  ScriptSettings settings;
  std::optional<int64_t> endFrame;
};

struct ScriptError {
  int line = 0;
  std::string reason;
};

// The text of a script, read whole: every line must parse, or the first that does not is the
// answer. Blank lines and lines whose first non-blank character is '#' are skipped.
//   F down|move|up|tap X Y     F click PATH      F key|keydown|keyup NAME    F text "JSON text"
//   F wheel X Y NOTCHES        (positive turns the wheel away from the player: up the list)
//   F screenshot FILE          F dump FILE       F dt SECONDS                F end
//   F app pause|resume|focus|blur
//   set seed N                 set host-video success|fail|random|ask     set now yyyy-MM-dd HH:mm:ss
std::variant<InputScript, ScriptError> parseInputScript(std::string_view text);

// One event as a script line (no line break); parseInputScript reads it back unchanged.
std::string formatScriptEvent(const ScriptEvent& event);
std::string formatScriptSettings(const ScriptSettings& settings);

}  // namespace engine
