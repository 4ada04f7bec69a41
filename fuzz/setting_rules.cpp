// The server's check of remote game settings (admin "settings set" and every "gameSetting"
// answer): what it lets through, stored and answered as the server does, must reach the game's
// client and be read there in full, with no setting refused.
#include "bridge/AdStrategy.h"
#include "fuzz/FuzzCheck.h"
#include "scenes/GameSettingAnswer.h"
#include "server/GameSettingRules.h"
#include "server/Reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Json = nlohmann::ordered_json;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Json setting = Json::parse(text, nullptr, false);
  if (setting.is_discarded()) return 0;
  if (const auto problem = gameSettingProblem(setting)) {
    FUZZ_CHECK(!problem->empty(), text);
    return 0;
  }
  const Json stored = Json::parse(setting.dump(), nullptr, false);
  FUZZ_CHECK(!stored.is_discarded() && !gameSettingProblem(stored), text);

  Json answerData;
  answerData["timestemp"] = 1772366400123;
  answerData["game_setting"] = stored;
  const std::string answer = Reply::ok(answerData).body.dump(-1, ' ', false, Json::error_handler_t::replace);
  const GameSettingAnswer read = readGameSettingAnswer(answer);
  FUZZ_CHECK(read.ignored.empty() && read.seconds && read.game_setting, answer);
  const GameSettingTuning tuning = AdStrategy::readGameSetting(*read.game_setting);
  FUZZ_CHECK(tuning.refusals.empty(), tuning.refusals.empty() ? answer : tuning.refusals.front() + " in " + answer);
  return 0;
}
