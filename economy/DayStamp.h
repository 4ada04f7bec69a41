#pragma once
#include <string>

namespace engine {
class Clock;
class Prefs;
}  // namespace engine

// The stored date of the last day seen, {"setting_Time": date}, under
// ktGameCommonData::BaiscSetting_dataUrl. Dates are compared as texts: any other date is a new day.
struct DayStamp {
  // Stores the first stamp; does nothing once one exists.
  static void WriteSetData(engine::Prefs& prefs, const std::string& setting_Time);
  // Whether setting_Time starts a new day. On a new day the stamp moves to setting_Time and
  // the day rollover of every store runs, all in one write, so a crash cannot leave the stamp
  // moved without the rollover.
  static bool isNewplayerUpload(engine::Prefs& prefs, const engine::Clock& clock,
                                const std::string& setting_Time);
};
