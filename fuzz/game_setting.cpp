// The answer to the loading scene's "gameSetting" request, then its ad tuning applied to the
// advertisement record: whatever the server sends, the counters stay usable.
#include "bridge/AdStrategy.h"
#include "fuzz/FuzzCheck.h"
#include "scenes/GameSettingAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const GameSettingAnswer answer = readGameSettingAnswer(text);
  if (!answer.ignored.empty()) {
    FUZZ_CHECK(!answer.seconds && !answer.game_setting, text);
    return 0;
  }
  if (answer.seconds) FUZZ_CHECK(*answer.seconds >= 0 && *answer.seconds <= 253402300799, text);
  if (!answer.game_setting) return 0;
  const GameSettingTuning tuning = AdStrategy::readGameSetting(*answer.game_setting);
  AdStrategyRecord ads;  // the first start's
  AdStrategy::applyTuning(ads, tuning);
  FUZZ_CHECK(ads.cashWindowLimit >= 0 && ads.shotLimit >= 0 && ads.declinedPacketLimit >= 0, text);
  FUZZ_CHECK(ads.strategyLength == int(ads.strategy.size()) && ads.strategyCursor < ads.strategyLength, text);
  return 0;
}
