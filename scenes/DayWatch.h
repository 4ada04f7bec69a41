#pragma once
#include <cstdint>
#include <string>

#include "economy/DayStamp.h"
#include "engine/Component.h"

struct GameSettingAnswer;

// The day check with a date: a newcomer's first stamp, then the rollover when the date starts a
// new day, and the host told of the new day.
void checkDay(engine::Engine& engine, const std::string& today, DaySource source);
// The same with a "gameSetting" answer's time; an answer without a usable one is logged and
// checks nothing.
void checkDay(engine::Engine& engine, const GameSettingAnswer& answer);

// The day check of a game that stays open: when the level scene starts and when the app comes
// back (from the background, or the focus), it asks the game server for its date and checks the
// day with it, or with the device's date when the server does not answer. The loading scene
// checks the day on its own, with the settings it waits for.
class DayWatch : public engine::Component {
 public:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Asks once; a question still waiting for its answer is not asked again.
  void ask();

 private:
  std::uint64_t request_ = 0;
  int pauseSubscription_ = 0, focusSubscription_ = 0;
};
