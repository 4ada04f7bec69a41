/*
 * Turns the host's JSON texts into typed results for the bridge. Both readers parse without
 * exceptions, then check the fields inside a try block, so a fault is returned as text instead of
 * reaching the caller.
 */
#include "bridge/HostAnswers.h"

#include "core/Names.h"
#include "core/RecordJson.h"

namespace field = names::host::field;
namespace callback = names::host::callback;

std::variant<std::monostate, PlatformIdentity, std::string> readPlatformAnswer(const std::string& payload) {
  if (payload.empty()) return std::monostate{};
  // With exceptions off, malformed JSON gives a discarded value, which is not an object.
  const auto json = RecordJson::parse(payload, nullptr, false);
  try {
    recordObject(json, callback::kPlatform);
    PlatformIdentity platform;
    platform.game = recordText(json, field::kGame, platform.game);
    platform.channel = recordText(json, field::kChannel, platform.channel);
    platform.os = recordInt(json, field::kOs, platform.os);
    return platform;
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

LoginAnswer readLoginAnswer(const std::string& payload) {
  using Outcome = LoginAnswer::Outcome;
  if (payload.empty()) return {};
  const auto json = RecordJson::parse(payload, nullptr, false);
  LoginAnswer answer;
  try {
    recordObject(json, callback::kLogin);
    const RecordJson* code = recordMember(json, field::kCode);
    // A missing code passes, as does the integer 0. Any other number, or "0" as text, is a
    // refusal.
    if (code && (!code->is_number_integer() || code->get<int64_t>() != 0)) {
      answer.outcome = Outcome::Refused;
      return answer;
    }
    const RecordJson* data = recordMember(json, field::kData);
    // Missing data and missing user info both lead to NoAccount, not to a fault.
    const RecordJson* user = data ? recordMember(recordObject(*data, field::kData), field::kUserInfo) : nullptr;
    if (!user) {
      answer.outcome = Outcome::NoAccount;
      return answer;
    }
    recordObject(*user, field::kUserInfo);
    answer.account.openid = recordText(*user, field::kOpenid);
    answer.account.inviteCode = recordText(*user, field::kInviteCode);
    answer.account.headImgUrl = recordText(*user, field::kHeadUrl);
    answer.account.nickName = recordText(*user, field::kNickname, answer.account.nickName);
    // The login part is optional; without it the account still counts.
    if (const RecordJson* login = recordMember(*data, field::kLogin)) {
      recordObject(*login, field::kLogin);
      answer.login = {recordText(*login, field::kLoginKind), recordText(*login, field::kLoginId),
                      recordText(*login, field::kLoginSecret)};
    }
    answer.outcome = Outcome::Account;
  } catch (const std::exception& e) {
    // Fields read before the fault stay filled in, so callers must go by the outcome before using
    // the account.
    answer.outcome = Outcome::Unusable;
    answer.fault = e.what();
  }
  return answer;
}
