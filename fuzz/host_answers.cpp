// The host's answers by callback name ("NAME\nPAYLOAD"): the readers of those that carry data.
#include "bridge/HostAnswers.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nl = input.find('\n');
  const std::string_view name = input.substr(0, nl);
  const std::string payload(nl == std::string_view::npos ? std::string_view{} : input.substr(nl + 1));
  if (name == "PlatformSDK_CallBack") {
    auto answer = readPlatformAnswer(payload);
    if (payload.empty()) FUZZ_CHECK(std::holds_alternative<std::monostate>(answer), payload);
  } else if (name == "LoginCallBack") {
    const LoginAnswer answer = readLoginAnswer(payload);
    FUZZ_CHECK((answer.outcome == LoginAnswer::Outcome::Empty) == payload.empty(), payload);
    FUZZ_CHECK((answer.outcome == LoginAnswer::Outcome::Unusable) == !answer.fault.empty(), payload);
  }
  // The other answers (videoCallBack, isEnabledNoticeCallBack, initVersionCallBack,
  // SystemLanguage, ...) take their payload as it is.
  return 0;
}
