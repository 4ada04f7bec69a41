#pragma once
#include <string>

#include "core/CallBack.h"

namespace engine {
class Engine;
}

// Where a day check's date comes from. The server's date is the day: the player cannot move it.
// The device's date (no answer from the server) is only believed when it moves the day forward.
enum class DaySource { Device, Server };

// The stored date of the last day seen, {"setting_Time": date, "server_Time": date}, in the
// engine's preference store under names::prefs::kDayStamp. "server_Time", when present, is the
// latest date a server answered; a server day rolls over once, however the dates wander.
//
// A server date after both the stamp and the latest server date is a new day. One before the
// stamp (a device clock that was ahead offline) re-stamps without a rollover. A device date is
// a new day when it is after the stamp and the latest server date and at most a day ahead of the
// engine's clock; others are logged and ignored.
struct DayStamp {
  // Stores the first stamp; does nothing once one exists.
  static void writeFirstStamp(engine::Engine& engine, const std::string& setting_Time);
  // Whether setting_Time starts a new day. On a new day the stamp moves to setting_Time and
  // `rollover` (the day rollover of every store) runs, all in one write, so a crash cannot
  // leave the stamp moved without the rollover.
  static bool isNewDay(engine::Engine& engine, const std::string& setting_Time, DaySource source,
                       const CallBack<>& rollover);
};
