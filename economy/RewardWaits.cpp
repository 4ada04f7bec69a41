#include "economy/RewardWaits.h"

#include "core/Names.h"
#include "economy/DailyAllowance.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

RewardWaits& RewardWaits::of(engine::Engine& engine) { return engine.services().get<RewardWaits>(); }

void RewardWaits::catchUp(engine::Engine& engine) {
  RewardWaits& waits = of(engine);
  const engine::Clock::Seconds now = std::chrono::floor<std::chrono::seconds>(engine.clock().now());
  std::optional<engine::Clock::Seconds> from = waits.countedUpTo;
  if (!from) {
    // The first call of a run counts the time away; without a readable exit time there is none.
    const std::string exit = engine.prefs().getString(names::prefs::kDateOfExit);
    if (!exit.empty() && exit != engine::Clock::zeroDateTime())
      if (auto at = engine::Clock::parseDateTime(exit); at && engine::Clock::holds(*at)) from = *at;
  }
  // A clock that went back counts nothing and starts counting again from now.
  waits.countedUpTo = now;
  if (!from || *from >= now) return;
  const float seconds = static_cast<float>((now - *from).count());
  DailyAllowance::timedBonus(engine).runWaitDown(seconds);
  DailyAllowance::quickRedPack(engine).runWaitDown(seconds);
}
