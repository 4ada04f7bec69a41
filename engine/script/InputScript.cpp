/*
 * Converts input scripts between text and a list of events with settings. parseInputScript() cuts
 * the text into lines and hands each to parseSetting() or parseEvent(), which take it apart word
 * by word and throw a LineError at the first thing they cannot accept. That error is caught per
 * line and returned with its line number, so no partial script gets out. Accepted events are
 * finally checked against the end frame and sorted by frame. The format functions write the same
 * syntax back, using the same verb table.
 */
#include "engine/script/InputScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/Clock.h"

namespace engine {
namespace {

using Kind = ScriptEvent::Kind;

const std::map<std::string_view, Kind>& verbs() {
  static const std::map<std::string_view, Kind> table{
      {"down", Kind::Down},      {"move", Kind::Move},       {"up", Kind::Up},           {"tap", Kind::Tap},
      {"click", Kind::Click},    {"key", Kind::Key},         {"keydown", Kind::KeyDown}, {"keyup", Kind::KeyUp},
      {"text", Kind::Text},      {"screenshot", Kind::Screenshot}, {"dump", Kind::Dump},
      {"dt", Kind::FrameTime},   {"end", Kind::End},         {"app", Kind::App},         {"wheel", Kind::Wheel}};
  return table;
}

// Searches the table backwards by value, which works because each kind has exactly one verb there.
// Giving a kind a second verb would make the alphabetically first one the written form.
std::string_view verbOf(Kind k) {
  for (const auto& [name, kind] : verbs())
    if (kind == k) return name;
  return {};
}

constexpr float kCoordinateLimit = 100000;  // far outside any window, still a sane number
// In seconds, thus one day. The error texts in parseEvent() spell out this limit and the one for
// notches, so change them together.
constexpr float kLongestFrame = 86400;
constexpr float kMostNotches = 1000;

// The carriage return is stripped at the end only, which lets files with CRLF line ends parse like
// those with LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The next blank-separated word; s keeps the rest.
std::string_view word(std::string_view& s) {
  // From "tap 10 20" this returns "tap" and leaves "10 20". When nothing is left it returns an
  // empty view, which callers take as a missing argument.
  s = trim(s);
  std::size_t end = s.find_first_of(" \t");
  std::string_view w = s.substr(0, end);
  s = end == std::string_view::npos ? std::string_view{} : trim(s.substr(end));
  return w;
}

// Accepts digits only, and the whole word must be used up: "12x" stops early and fails, and a
// number too large for T comes back as an error rather than wrapping.
template <class T>
bool whole(std::string_view w, T& out) {
  if (w.empty() || w.front() == '-' || w.front() == '+') return false;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc{} && p == w.data() + w.size();
}

bool real(std::string_view w, float& out) {
  if (w.empty() || w.front() == '+') return false;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  // from_chars also reads "inf" and "nan", so the finite check is what keeps them out of
  // coordinates and times.
  return ec == std::errc{} && p == w.data() + w.size() && std::isfinite(out);
}

struct LineError {
  std::string reason;
};

ScriptEvent parseEvent(int64_t frame, std::string_view rest) {
  ScriptEvent e;
  e.frame = frame;
  const std::string_view verb = word(rest);
  auto it = verbs().find(verb);
  if (it == verbs().end())
    throw LineError{verb.empty() ? "an event is missing after the frame number"
                                 : "unknown event \"" + std::string(verb) + "\""};
  e.kind = it->second;
  // Holds rest by reference, so it sees what the word() calls have left by the time it runs.
  auto noMore = [&] {
    if (!rest.empty()) throw LineError{"unexpected \"" + std::string(rest) + "\" after " + std::string(verb)};
  };
  switch (e.kind) {
    case Kind::Down: case Kind::Move: case Kind::Up: case Kind::Tap: {
      const std::string_view x = word(rest), y = word(rest);
      // Words are taken in order, so a missing x leaves y empty as well and testing the last one
      // covers both.
      if (y.empty()) throw LineError{std::string(verb) + " needs X Y"};
      for (auto [text, out] : {std::pair{x, &e.at.x}, std::pair{y, &e.at.y}})
        if (!real(text, *out) || std::fabs(*out) > kCoordinateLimit)
          throw LineError{"\"" + std::string(text) + "\" is not a coordinate"};
      noMore();
      break;
    }
    case Kind::Wheel: {
      const std::string_view x = word(rest), y = word(rest), n = word(rest);
      if (n.empty()) throw LineError{"wheel needs X Y NOTCHES"};
      for (auto [text, out] : {std::pair{x, &e.at.x}, std::pair{y, &e.at.y}})
        if (!real(text, *out) || std::fabs(*out) > kCoordinateLimit)
          throw LineError{"\"" + std::string(text) + "\" is not a coordinate"};
      // The notch count travels in the seconds field, which dt events use for their time;
      // formatScriptEvent() reads it back from there. The sign is kept.
      if (!real(n, e.seconds) || e.seconds == 0 || std::fabs(e.seconds) > kMostNotches)
        throw LineError{"\"" + std::string(n) + "\" is not a number of notches (-1000 to 1000, not 0)"};
      noMore();
      break;
    }
    case Kind::Click: case Kind::Screenshot: case Kind::Dump:
      if (rest.empty()) throw LineError{std::string(verb) + (e.kind == Kind::Click ? " needs a scene path" : " needs a file")};
      // Takes the whole remainder instead of one word, so paths with blanks in them need no
      // quotes.
      e.text = std::string(rest);
      break;
    case Kind::Key: case Kind::KeyDown: case Kind::KeyUp: {
      const std::string_view name = word(rest);
      auto key = keyNamed(name);
      if (!key) throw LineError{name.empty() ? std::string(verb) + " needs a key name" : "unknown key \"" + std::string(name) + "\""};
      e.key = *key;
      noMore();
      break;
    }
    case Kind::App: {
      const std::string_view name = word(rest);
      auto app = appEventNamed(name);
      if (!app) throw LineError{name.empty() ? "app needs pause, resume, focus or blur" : "unknown app event \"" + std::string(name) + "\""};
      e.app = *app;
      noMore();
      break;
    }
    case Kind::Text: {
      // With exceptions turned off, bad JSON gives a discarded value that is not a string. Text
      // after the closing quote is also a parse error, so noMore() is not needed here.
      nlohmann::json j = nlohmann::json::parse(rest, nullptr, false);
      if (!j.is_string()) throw LineError{"text needs one quoted JSON text"};
      e.text = j.get<std::string>();
      if (e.text.empty()) throw LineError{"text is empty"};
      break;
    }
    case Kind::FrameTime: {
      const std::string_view s = word(rest);
      if (!real(s, e.seconds) || e.seconds < 0 || e.seconds > kLongestFrame)
        throw LineError{"\"" + std::string(s) + "\" is not a frame time in seconds (0 to 86400)"};
      noMore();
      break;
    }
    case Kind::End: noMore(); break;
  }
  return e;
}

// A setting given twice keeps the last value. The value is everything after the name, so "seed 5
// 6" is refused as a number.
void parseSetting(std::string_view rest, ScriptSettings& out) {
  const std::string_view name = word(rest);
  if (name == "seed") {
    uint64_t seed = 0;
    if (!whole(rest, seed)) throw LineError{"seed \"" + std::string(rest) + "\" is not a whole number from 0 to 18446744073709551615"};
    out.seed = seed;
  } else if (name == "host-video") {
    if (rest != "success" && rest != "fail" && rest != "random" && rest != "ask")
      throw LineError{"host-video must be success, fail, random or ask"};
    out.hostVideo = std::string(rest);
  } else if (name == "now") {
    const auto at = Clock::parseDateTime(rest);
    if (!at) throw LineError{"now \"" + std::string(rest) + "\" is not a local date-time yyyy-MM-dd HH:mm:ss"};
    if (!Clock::holds(*at))
      throw LineError{"now \"" + std::string(rest) + "\" is outside what the clock holds, " + Clock::heldRange()};
    // The date is parsed only to check it; the text itself is stored, and formatScriptSettings()
    // writes it out unchanged.
    out.now = std::string(rest);
  } else {
    throw LineError{"unknown setting \"" + std::string(name) + "\""};
  }
}

std::string number(float v) {
  char buf[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, so
  // 0.1f becomes "0.1" and survives a round trip through real().
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, p);
}

}  // namespace

std::variant<InputScript, ScriptError> parseInputScript(std::string_view text) {
  InputScript script;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // The last line has no newline, so pos moves past the size to end the loop. For "a\nb", of
    // size 3, pos goes 0, 2, 4. Empty text still passes once, as one blank line.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    std::string_view rest = trim(line);
    // A # marks a comment only as the first character of a line; later in the line it is part of
    // the event.
    if (rest.empty() || rest.front() == '#') continue;
    try {
      const std::string_view head = word(rest);
      if (head == "set") {
        parseSetting(rest, script.settings);
        continue;
      }
      int64_t frame = 0;
      // Frame numbers up to and including 2 to the power 40 are accepted.
      if (!whole(head, frame) || frame > int64_t(1) << 40)
        throw LineError{"\"" + std::string(head) + "\" is not a frame number"};
      ScriptEvent e = parseEvent(frame, rest);
      // Kept because the check after the loop may still have to report this line.
      e.line = lineNo;
      if (e.kind == Kind::End) {
        if (script.endFrame) throw LineError{"a second end"};
        script.endFrame = frame;
      }
      script.events.push_back(std::move(e));
    } catch (const LineError& err) {
      return ScriptError{lineNo, err.reason};
    }
  }
  // This waits until all lines are read, as end may stand above events with later frames. Running
  // before the sort, it reports the first offender in file order. Events on the end frame itself
  // pass.
  if (script.endFrame)
    for (const auto& e : script.events)
      if (e.frame > *script.endFrame)
        return ScriptError{e.line, "frame " + std::to_string(e.frame) + " comes after the end at frame " +
                                       std::to_string(*script.endFrame)};
  // Stability matters: a down and an up on the same frame must stay in the order they were
  // written.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}

// Returns one line without a newline, whereas formatScriptSettings() ends each of its lines with
// one.
std::string formatScriptEvent(const ScriptEvent& e) {
  std::string line = std::to_string(e.frame) + " " + std::string(verbOf(e.kind));
  switch (e.kind) {
    case Kind::Down: case Kind::Move: case Kind::Up: case Kind::Tap:
      return line + " " + number(e.at.x) + " " + number(e.at.y);
    case Kind::Wheel: return line + " " + number(e.at.x) + " " + number(e.at.y) + " " + number(e.seconds);
    case Kind::Click: case Kind::Screenshot: case Kind::Dump: return line + " " + e.text;
    case Kind::Key: case Kind::KeyDown: case Kind::KeyUp: return line + " " + std::string(keyName(e.key));
    // Dumping as JSON escapes quotes and newlines, so the text stays on one line. The replace
    // handler substitutes invalid UTF-8, which would otherwise throw.
    case Kind::Text: return line + " " + nlohmann::json(e.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case Kind::FrameTime: return line + " " + number(e.seconds);
    case Kind::App: return line + " " + std::string(appEventName(e.app));
    case Kind::End: return line;
  }
  return line;
}

std::string formatScriptSettings(const ScriptSettings& s) {
  std::string out;
  if (s.seed) out += "set seed " + std::to_string(*s.seed) + "\n";
  if (s.hostVideo) out += "set host-video " + *s.hostVideo + "\n";
  if (s.now) out += "set now " + *s.now + "\n";
  return out;
}

}  // namespace engine
