#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "core/Names.h"

// The answer of one operation: the HTTP status and the envelope {"code", "msg", "data"}.
struct Reply {
  int status = 200;
  nlohmann::ordered_json body;

  int code() const { return body.value(names::wire::field::kCode, 0); }

  static Reply ok(nlohmann::ordered_json data = nullptr);
  // A refusal the client shows or acts on; the request itself was well formed, so the HTTP
  // status is 200 (the game's client takes any other status for a failed transfer).
  static Reply refuse(int code, std::string msg, nlohmann::ordered_json data = nullptr);
  // What is not a request of the protocol (bad JSON, missing keys, wrong types, too large ...).
  static Reply bad(int status, int code, std::string msg);
};

// Codes of this server besides 0 (success).
namespace ReplyCode {
inline constexpr int NotJson = -1;
inline constexpr int BadField = -2;
inline constexpr int UnknownOperation = -3;
inline constexpr int WrongMethod = -4;
inline constexpr int TooLarge = -5;
inline constexpr int NotConfigured = -6;
inline constexpr int UnknownGame = -7;
inline constexpr int TooManyRequests = -8;
inline constexpr int Internal = -10;
inline constexpr int BadSignature = -12;
inline constexpr int TierRefused = -14;
inline constexpr int AlreadyPaid = -15;
inline constexpr int NotVerified = -17;
inline constexpr int NeedVideos = -19;
inline constexpr int NotLoggedIn = -20;  // the books: no session of a server-made account; log in again
inline constexpr int Blocked = -21;
inline constexpr int NoSuchRequest = -22;
}  // namespace ReplyCode
