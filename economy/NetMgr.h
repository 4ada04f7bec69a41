#pragma once
#include <string>

#include "core/CallBack.h"

// The one way the game talks to its servers: JSON bodies posted to the game server (base URL
// plus an operation code) and to the cross-promotion push service. Requests block the caller
// until the answer is read or the request fails, so a callback has run when the call returns.
// Answers are handed over as raw text; callers parse the envelope themselves.
class NetMgr {
 public:
  // Waits this long for the whole answer. Tests shorten it.
  static inline long responseTimeout_ms = 90000;
  // Answers larger than this count as a transport failure rather than filling memory.
  static inline std::size_t maxAnswerBytes = 8u << 20;

  // Posts args to ktGameCommonData::NET_URL + code; cb gets the answer text, or cbFail (when
  // given) runs on a connection error, a timeout or an HTTP error status.
  static void post(const std::string& code, const std::string& args, CallBack<std::string> cb,
                   CallBack<> cbFail = {});

  // Asks the push service for the cross-promotion list; cb gets the answer text. A failed
  // request calls nothing.
  static void gamePush(CallBack<std::string> cb);

  // MD5 of the UTF-8 bytes of msg: 32 lower-case hexadecimal digits.
  static std::string GetMD5(const std::string& msg);
};
