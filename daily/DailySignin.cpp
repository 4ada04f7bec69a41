/*
 * Marks today's two sign-ins in the user record and turns the marks into progress when the day
 * changes.
 */
#include "daily/DailySignin.h"

#include <algorithm>

#include "economy/Player.h"

namespace dailySignin {

void signToday(engine::Engine& engine) {
  Player::of(engine).edit([](UserRecord& r) { r.signin.signedToday = 1; });
}

void signStreakToday(engine::Engine& engine) {
  Player::of(engine).edit([](UserRecord& r) { r.signin.streakSignedToday = 1; });
}

// Run it once per day change, since it clears the marks it reads. With maxStreak 10, a signed day
// 4 becomes 5 and a missed one 0, while 10 stays 10.
void rollOver(UserRecord& record, int maxStreak) {
  SigninState& s = record.signin;
  if (s.signedToday != 0) {
    s.signinDay += 1;
    s.signedToday = 0;
  }
  if (s.streakSignedToday != 0) {
    s.streakDay = std::min(s.streakDay + 1, maxStreak);
  } else if (s.streakDay < maxStreak) {
    s.streakDay = 0;  // a missed day breaks a streak that is not complete yet
  }
  s.streakSignedToday = 0;
}

}  // namespace dailySignin
