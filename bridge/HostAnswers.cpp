#include "bridge/HostAnswers.h"

#include "core/RecordJson.h"

std::variant<std::monostate, PlatformIdentity, std::string> readPlatformAnswer(const std::string& payload) {
  if (payload.empty()) return std::monostate{};
  const auto json = RecordJson::parse(payload, nullptr, false);
  try {
    recordObject(json, "PlatformSDK_CallBack");
    PlatformIdentity platform;
    platform.game = recordText(json, "game", platform.game);
    platform.channel = recordText(json, "channel", platform.channel);
    platform.os = recordInt(json, "os", platform.os);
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
    recordObject(json, "LoginCallBack");
    const RecordJson* code = recordMember(json, "code");
    if (code && (!code->is_number_integer() || code->get<int64_t>() != 0)) {
      answer.outcome = Outcome::Refused;
      return answer;
    }
    const RecordJson* data = recordMember(json, "data");
    const RecordJson* user = data ? recordMember(recordObject(*data, "data"), "user_info") : nullptr;
    if (!user) {
      answer.outcome = Outcome::NoAccount;
      return answer;
    }
    recordObject(*user, "user_info");
    answer.account.openid = recordText(*user, "openid");
    answer.account.inviteCode = recordText(*user, "invite_code");
    answer.account.headImgUrl = recordText(*user, "headurl");
    answer.account.nickName = recordText(*user, "nickname", answer.account.nickName);
    answer.outcome = Outcome::Account;
  } catch (const std::exception& e) {
    answer.outcome = Outcome::Unusable;
    answer.fault = e.what();
  }
  return answer;
}
