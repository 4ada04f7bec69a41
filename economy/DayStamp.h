#pragma once
#include <string>

#include "core/CallBack.h"

namespace engine {
class Engine;
}

// The stored date of the last day seen, {"setting_Time": date}, in the engine's preference
// store under names::prefs::kDayStamp. Only a later date is a new day: one before
// the stamp, or more than a day ahead of the engine's clock, is logged and ignored.
struct DayStamp {
  // Stores the first stamp; does nothing once one exists.
  static void writeFirstStamp(engine::Engine& engine, const std::string& setting_Time);
  // Whether setting_Time starts a new day. On a new day the stamp moves to setting_Time and
  // `rollover` (the day rollover of every store) runs, all in one write, so a crash cannot
  // leave the stamp moved without the rollover.
  static bool isNewDay(engine::Engine& engine, const std::string& setting_Time,
                                const CallBack<>& rollover);
};
