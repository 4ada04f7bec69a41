// Scripted input and replays: a script reads or names its bad line, and every event that reads
// is written (as a recording writes it) to a line that reads back to the same event.
#include "engine/script/InputScript.h"
#include "fuzz/FuzzCheck.h"

namespace {

bool same(const engine::ScriptEvent& a, const engine::ScriptEvent& b) {
  return a.frame == b.frame && a.kind == b.kind && a.at.x == b.at.x && a.at.y == b.at.y && a.key == b.key &&
         a.text == b.text && a.seconds == b.seconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::parseInputScript(text);
  if (const auto* error = std::get_if<engine::ScriptError>(&parsed)) {
    FUZZ_CHECK(error->line >= 1 && !error->reason.empty(), std::string(text.substr(0, 200)));
    return 0;
  }
  const engine::InputScript& script = std::get<engine::InputScript>(parsed);
  std::string written = engine::formatScriptSettings(script.settings);
  for (const engine::ScriptEvent& e : script.events) written += engine::formatScriptEvent(e) + "\n";
  auto again = engine::parseInputScript(written);
  const auto* back = std::get_if<engine::InputScript>(&again);
  FUZZ_CHECK(back, written + " -> " + std::get<engine::ScriptError>(again).reason);
  FUZZ_CHECK(back->events.size() == script.events.size() && back->endFrame == script.endFrame, written);
  for (size_t i = 0; i < script.events.size(); ++i) FUZZ_CHECK(same(back->events[i], script.events[i]), written);
  FUZZ_CHECK(back->settings.seed == script.settings.seed && back->settings.hostVideo == script.settings.hostVideo &&
                 back->settings.now == script.settings.now,
             written);
  return 0;
}
