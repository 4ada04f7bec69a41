#pragma once
#include <string>
#include <variant>

#include "core/PlatformIdentity.h"
#include "economy/ServerBooks.h"
#include "economy/UserRecord.h"

// Readers of the host's answers that carry data (see HostBridge). Pure: text in, typed result out.

// "PlatformSDK_CallBack": the identity, fields not given taking their defaults; nothing for an
// empty payload; why, for one that cannot be used.
std::variant<std::monostate, PlatformIdentity, std::string> readPlatformAnswer(const std::string& payload);

// "LoginCallBack": {"code": 0, "data": {"user_info": {"openid", "invite_code", "headurl",
// "nickname"}, "login": {"kind", "id", "secret"}}}. A missing text reads as empty, a missing
// nickname as the guest's; "login" may be missing (a host that gives the server nothing to log
// in with).
struct LoginAnswer {
  enum class Outcome {
    Empty,      // no payload at all
    Refused,    // a "code" other than 0
    Unusable,   // not JSON, or a part of the wrong type (`fault` says which)
    NoAccount,  // well formed, without "user_info"
    Account,    // `account` holds it
  };
  Outcome outcome = Outcome::Empty;
  AccountInfo account;
  HostLogin login;  // what the server logs in with; empty from a host that gives none
  std::string fault;
};
LoginAnswer readLoginAnswer(const std::string& payload);
