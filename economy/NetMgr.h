#pragma once
#include <string>

#include "core/CallBack.h"

namespace engine {
class Engine;
}
struct ktGameCommonData;

// The one way the game talks to its servers: JSON bodies posted to the game server (base URL
// plus an operation code) and to the cross-promotion push service. Requests block the caller
// until the answer is read or the request fails, so a callback has run when the call returns.
// Answers are handed over as raw text; callers parse the envelope themselves. It reads the
// addresses and secrets from its settings; requests may be posted from several threads while
// nothing changes the settings or the limits.
class NetMgr {
 public:
  static NetMgr& of(engine::Engine& engine);
  explicit NetMgr(engine::Engine& engine);
  explicit NetMgr(const ktGameCommonData& settings) : settings_(settings) {}

  // Waits this long for the whole answer. Tests shorten it.
  long responseTimeout_ms = 90000;
  // Answers larger than this count as a transport failure rather than filling memory.
  std::size_t maxAnswerBytes = 8u << 20;

  // Posts args to the settings' NET_URL + code; cb gets the answer text, or cbFail (when
  // given) runs on a connection error, a timeout or an HTTP error status.
  void post(const std::string& code, const std::string& args, CallBack<std::string> cb, CallBack<> cbFail = {}) const;

  // Asks the push service for the cross-promotion list; cb gets the answer text. A failed
  // request calls nothing.
  void gamePush(CallBack<std::string> cb) const;

  // MD5 of the UTF-8 bytes of msg: 32 lower-case hexadecimal digits.
  static std::string GetMD5(const std::string& msg);

 private:
  struct Outcome;
  Outcome postJson(const std::string& url, const std::string& body) const;

  const ktGameCommonData& settings_;
};
