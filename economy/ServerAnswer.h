#pragma once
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

// Reads an answer text as an envelope, or says why it is none: empty, not JSON, not an object,
// no whole-number "code", a "data" that is not an object. Pure.
std::variant<ServerAnswer, std::string> readServerAnswer(std::string_view text);
