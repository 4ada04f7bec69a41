#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

// The envelope every game-server answer comes in: {"code": whole number (0 is success),
// "msg": text, "data": object}; "msg" and "data" may be missing.
struct ServerAnswer {
  int64_t code = 0;
  std::string msg;
  nlohmann::json data;  // an object, or null when the answer has none
};

// The answers of this protocol are small (the largest, a game's settings, the server's admin
// holds to 1 MiB) and nest a few levels; anything beyond these bounds is refused unparsed.
inline constexpr std::size_t kMaxServerAnswerBytes = 2u << 20;
inline constexpr std::size_t kMaxServerAnswerDepth = 32;

// Reads an answer text as an envelope, or says why it is none: empty, larger or nested deeper
// than the bounds above, not JSON, not an object, no whole-number "code", a "data" that is not
// an object. Pure.
std::variant<ServerAnswer, std::string> readServerAnswer(std::string_view text);
